#!/usr/bin/env perl
# Union line coverage of the fuzz targets over the library they link, from
# llvm-cov's two exports of one merged profile:
#   fuzz_coverage.pl SOURCE_DIR LCOV_FILE JSON_FILE
# LCOV_FILE gives each line's count as llvm-cov counts lines; JSON_FILE gives
# each function's body and whether it ever ran. Counted are the sources of
# the library's folders; not counted are the CP932 table (data, not logic)
# and code that runs only at compile time: a constexpr function that no
# input ran is one that the compiler evaluates (the page lines, the
# Shift_JIS byte roles), since one called at run time would have run or be
# reported by the compiler as unused. Prints a line per file that misses
# lines, then the total, and the line "union line coverage: P% ...".
use strict;
use warnings;
use JSON::PP;

my ($source_dir, $lcov_file, $json_file) = @ARGV;
die "usage: $0 SOURCE_DIR LCOV_FILE JSON_FILE\n" unless defined $json_file;

# The library's folders; the targets' own code (fuzz/) is not counted.
my $library = qr{^(app|check|lib)/};
my $table = qr{^lib/encoding/cp932_table\.cpp$};
my $signature_lines = 3;    # how far above a body its "constexpr" may stand

sub relative {
  my ($path) = @_;
  $path =~ s{^\Q$source_dir\E/}{};
  return $path;
}

# Line counts by file.
my %count;
open(my $lcov, '<', $lcov_file) or die "$lcov_file: $!\n";
my $file;
while (<$lcov>) {
  if (/^SF:(.*)$/) {
    $file = relative($1);
  } elsif (/^DA:(\d+),(\d+)/) {
    $count{$file}{$1} += $2;
  }
}
close($lcov);

# The source lines of a file, from 1.
my %source;
sub source_line {
  my ($name, $line) = @_;
  unless (exists $source{$name}) {
    open(my $in, '<', "$source_dir/$name") or die "$source_dir/$name: $!\n";
    $source{$name} = [undef, <$in>];
    close($in);
  }
  return $source{$name}[$line] // '';
}

# Lines of constexpr functions that never ran, by file.
my %compile_time;
my $json = do {
  local $/;
  open(my $in, '<', $json_file) or die "$json_file: $!\n";
  <$in>;
};
for my $function (@{decode_json($json)->{data}[0]{functions}}) {
  next if $function->{count} > 0;
  my $body = $function->{regions}[0];
  my $name = relative($function->{filenames}[$body->[5]]);
  next unless $name =~ $library;
  my ($first, $last) = ($body->[0], $body->[2]);
  my $signature = join('', map { source_line($name, $_) } grep { $_ >= 1 } ($first - $signature_lines) .. $first);
  next unless $signature =~ /\bconstexpr\b/;
  $compile_time{$name}{$_} = 1 for $first .. $last;
}

my ($lines, $missed, $compile_time_lines, $table_lines) = (0, 0, 0, 0);
my @short;
for my $name (sort keys %count) {
  next unless $name =~ $library;
  my ($file_lines, $file_missed) = (0, 0);
  for my $line (keys %{$count{$name}}) {
    my $ran = $count{$name}{$line} > 0;
    if ($name =~ $table) {
      ++$table_lines;
    } elsif (!$ran && $compile_time{$name}{$line}) {
      ++$compile_time_lines;
    } else {
      ++$file_lines;
      ++$file_missed unless $ran;
    }
  }
  next if $file_lines == 0;
  $lines += $file_lines;
  $missed += $file_missed;
  push @short, sprintf("   %-36s %5d lines %5d not run %7.2f%%", $name, $file_lines, $file_missed,
                       100 * ($file_lines - $file_missed) / $file_lines) if $file_missed > 0;
}
die "no line of the library was counted\n" if $lines == 0;
print "$_\n" for @short;
printf("union line coverage: %.2f%% of %d lines of the library (%d not run); not counted: %d lines that run"
       . " only at compile time, %d lines of the CP932 table\n",
       100 * ($lines - $missed) / $lines, $lines, $missed, $compile_time_lines, $table_lines);
