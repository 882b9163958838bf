// What the two system sources give the shared one: the system's text for
// one of its error codes. Only lib/port/ includes this.
#ifndef VELMORA_LIB_PORT_SYSTEM_TEXT_H_
#define VELMORA_LIB_PORT_SYSTEM_TEXT_H_

#include <string>

namespace velmora::port {

// The system's own words for code (errno on POSIX, GetLastError() on
// Windows), in English, with no line end; "" when it has none.
std::string system_text(unsigned long code);

// The C runtime's words for an errno (strerror), with no line end; "" when
// it has none.
std::string runtime_text(int errno_value);

}  // namespace velmora::port

#endif  // VELMORA_LIB_PORT_SYSTEM_TEXT_H_
