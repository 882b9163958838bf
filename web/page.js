'use strict';
// The page's own script. It hands the chosen question file to velmora's own
// C++ run and checker (compiled into createVelmora) and shows what came out:
// the checker's findings beside a numbered view of the file, the run's
// console lines, a preview of the site and the site as a zip. Everything
// happens in this page; nothing is fetched or sent.
(function () {
  // The in-memory file system's layout, handed to the glue with each run.
  const INPUT_DIR = '/input';
  const SITE_DIR = '/site';
  const CONSOLE_PATH = '/console.txt';
  const FINDINGS_PATHS = { en: '/findings-en.txt', ja: '/findings-ja.txt' };
  // Stands for the file name in the checker's lines, "web:LINE: error: TEXT".
  const REPORT_LABEL = 'web';
  // What velmora_question_file_encoding calls a file that needs no conversion.
  const SHIFT_JIS = 'Shift_JIS';
  const FINDING_LINE = new RegExp(`^${REPORT_LABEL}:(\\d+): (error|warning): (.*)$`);

  // Zip entries carry this date, so that the same file always gives the same
  // zip. A zip keeps a date as local-time fields and fflate reads them with
  // the local getters, so a date made from local fields is the same in
  // every time zone: 1980-01-01 00:00, the earliest a zip can hold.
  const ZIP_DATE = new Date(1980, 0, 1, 0, 0, 0);

  // Each element with data-text="KEY" shows TEXTS[language][KEY]; a function
  // takes the values that its text names.
  const TEXTS = {
    en: {
      title: 'Velmora: a study site from a question file',
      intro:
        'Choose a question file, written as for velmora: in Shift_JIS, or in UTF-8 or UTF-16, which the page ' +
        'converts. It is read and its site is built inside this page: nothing is sent anywhere.',
      choose: 'Question file',
      drop: 'or drop it here',
      phone: 'Pages that also read well on a phone (velmora --phone)',
      print: 'A paper copy with an answer key too, print.html (velmora --print)',
      console: 'What velmora says',
      refused: 'No site was made: see what velmora says and the findings.',
      converted: (encoding) =>
        `This file is ${encoding}. It was converted to Shift_JIS, the character set of the pages, ` +
        'and velmora made the site from that; the file itself is left as it is.',
      notConverted: (encoding) =>
        `This file is ${encoding}, and it cannot be converted to Shift_JIS, the character set of the pages, ` +
        'until the finding below is mended.',
      problems: 'Findings',
      none: 'No problems found.',
      count: (errors, warnings) => `${errors} error(s), ${warnings} warning(s).`,
      line: (n) => `Line ${n}`,
      error: 'error',
      warning: 'warning',
      source: 'The question file',
      preview: 'Preview',
      download: 'Download the site (zip)',
      showPrint: 'Show print.html',
      showSite: 'Show the site',
      other: '日本語',
      otherLanguage: 'ja',
    },
    ja: {
      title: 'Velmora：問題ファイルから学習サイトを作る',
      intro:
        'velmora 用の問題ファイルを選んでください。Shift_JIS のほか、UTF-8 や UTF-16 で保存したファイルも、' +
        'このページで変換して読み込みます。読み込みもサイト作りもこのページの中で行い、ファイルはどこにも送信されません。',
      choose: '問題ファイル',
      drop: 'またはここにドロップしてください',
      phone: 'スマートフォンでも読みやすいページにする（velmora --phone）',
      print: '印刷用のページ print.html（解答つき）も作る（velmora --print）',
      console: 'velmora の出力',
      refused: 'サイトは作られませんでした。velmora の出力と指摘を確認してください。',
      converted: (encoding) =>
        `このファイルは ${encoding} です。ページの文字コードである Shift_JIS に変換してからサイトを作りました。` +
        '元のファイルはそのままです。',
      notConverted: (encoding) =>
        `このファイルは ${encoding} です。下の指摘を直すまで、ページの文字コードである Shift_JIS には変換できません。`,
      problems: '問題ファイルの指摘',
      none: '指摘はありません。',
      count: (errors, warnings) => `エラー ${errors} 件、警告 ${warnings} 件`,
      line: (n) => `${n} 行目`,
      error: 'エラー',
      warning: '警告',
      source: '問題ファイルの内容',
      preview: 'プレビュー',
      download: 'サイトをダウンロード（zip）',
      showPrint: '印刷用のページを表示',
      showSite: 'サイトを表示',
      other: 'English',
      otherLanguage: 'en',
    },
  };

  const $ = (id) => document.getElementById(id);
  const shiftJis = new TextDecoder('shift_jis');
  const utf8 = new TextDecoder('utf-8');
  const strictUtf8 = new TextDecoder('utf-8', { fatal: true });

  let language = /^ja\b/i.test(navigator.language || '') ? 'ja' : 'en';
  let runs = 0;
  let site = new Map(); // file name -> bytes, of the latest complete run
  let zipName = '';
  let findings = { en: [], ja: [] }; // of the latest file, in each language
  let lastFile = null; // the latest file, made again when the phone or the print box is switched
  let printName = ''; // the site's print.html, when the latest run made one
  let indexName = ''; // the site's first page
  let notice = null; // what the page says of the latest file's encoding: a text key and its value

  const velmora = createVelmora().then((module) => {
    for (const dir of [INPUT_DIR, SITE_DIR]) module.FS.mkdir(dir);
    performance.mark('velmora-ready');
    return module;
  });

  const text = (key, ...values) => {
    const entry = TEXTS[language][key];
    return typeof entry === 'function' ? entry(...values) : entry;
  };

  function showLanguage() {
    document.documentElement.lang = language;
    for (const element of document.querySelectorAll('[data-text]')) element.textContent = text(element.dataset.text);
    const other = $('language');
    other.textContent = text('other');
    other.lang = text('otherLanguage');
    $('preview').title = text('preview');
    showNotice();
    showFindings();
  }

  function showNotice() {
    $('notice').textContent = notice ? text(...notice) : '';
  }

  // The console lines hold Shift_JIS (the banner) and the file's name as the
  // browser gave it, in UTF-8; each line is shown in whichever it is.
  function decodeConsole(bytes) {
    const lines = [];
    let start = 0;
    while (start < bytes.length) {
      let end = bytes.indexOf(0x0a, start);
      if (end < 0) end = bytes.length - 1;
      const line = bytes.subarray(start, end + 1);
      try {
        lines.push(strictUtf8.decode(line));
      } catch {
        lines.push(shiftJis.decode(line));
      }
      start = end + 1;
    }
    return lines.join('');
  }

  const namesIn = (FS, dir) => FS.readdir(dir).filter((name) => name !== '.' && name !== '..');

  // Removes what the run before left, so that nothing of it is taken for
  // this run's: its files, its site and its console lines.
  function clearLastRun(FS) {
    for (const dir of [INPUT_DIR, SITE_DIR]) for (const name of namesIn(FS, dir)) FS.unlink(`${dir}/${name}`);
    for (const file of [CONSOLE_PATH, FINDINGS_PATHS.en, FINDINGS_PATHS.ja]) {
      if (FS.analyzePath(file).exists) FS.unlink(file);
    }
  }

  // Runs the checker and the tool on one file, with the pages that the
  // boxes ask for ({ phone, print }); returns what they gave.
  function runVelmora(module, name, bytes, { phone, print }) {
    const { FS } = module;
    clearLastRun(FS);
    const input = `${INPUT_DIR}/${name}`;
    FS.writeFile(input, bytes);
    const encoding = module.ccall('velmora_question_file_encoding', 'string', ['string'], [input]);
    const status = module.ccall(
      'velmora_process',
      'number',
      ['string', 'string', 'string', 'string', 'string', 'string', 'string', 'number', 'number'],
      [INPUT_DIR, name, SITE_DIR, CONSOLE_PATH, FINDINGS_PATHS.en, FINDINGS_PATHS.ja, REPORT_LABEL, phone ? 1 : 0, print ? 1 : 0],
    );
    const notConverted = status === module.ccall('velmora_not_converted_status', 'number', [], []);
    const files = new Map();
    for (const file of namesIn(FS, SITE_DIR).sort()) {
      files.set(file, FS.readFile(`${SITE_DIR}/${file}`));
    }
    return {
      status,
      encoding,
      notConverted,
      // The file as velmora read it, converted to Shift_JIS, unless that failed.
      source: notConverted ? textOf(FS.readFile(input), encoding) : shiftJis.decode(FS.readFile(input)),
      console: FS.analyzePath(CONSOLE_PATH).exists ? decodeConsole(FS.readFile(CONSOLE_PATH)) : '',
      findings: {
        en: parseFindings(utf8.decode(FS.readFile(FINDINGS_PATHS.en))),
        ja: parseFindings(utf8.decode(FS.readFile(FINDINGS_PATHS.ja))),
      },
      files,
      indexName: module.ccall('velmora_index_file_name', 'string', [], []),
      printName: module.ccall('velmora_print_file_name', 'string', [], []),
    };
  }

  // Reads a question file that could not be converted, in the encoding
  // velmora_question_file_encoding named; the decoders leave a mark out.
  function textOf(bytes, encoding) {
    if (encoding !== 'UTF-16') return utf8.decode(bytes);
    const bigEndian = (bytes[0] === 0xfe && bytes[1] === 0xff) || (bytes[0] === 0 && bytes[1] !== 0);
    return new TextDecoder(bigEndian ? 'utf-16be' : 'utf-16le').decode(bytes);
  }

  function parseFindings(report) {
    return report
      .split('\n')
      .filter((line) => line !== '')
      .map((line) => {
        const match = FINDING_LINE.exec(line);
        if (!match) return { line: 0, kind: 'error', text: line };
        return { line: Number(match[1]), kind: match[2], text: match[3] };
      });
  }

  // Lists the latest file's findings in the page's language.
  function showFindings() {
    const shown = findings[language];
    const list = $('problems');
    list.replaceChildren();
    const errors = shown.filter((f) => f.kind === 'error').length;
    $('problems-summary').textContent = shown.length === 0 ? text('none') : text('count', errors, shown.length - errors);
    for (const finding of shown) {
      const item = document.createElement('li');
      const kind = document.createElement('span');
      kind.className = `kind-${finding.kind}`;
      kind.textContent = text(finding.kind);
      if (finding.line > 0) {
        item.dataset.line = String(finding.line);
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = text('line', finding.line);
        button.addEventListener('click', () => showSourceLine(finding.line));
        item.append(button, ' ');
      }
      item.append(kind, ` ${finding.text}`);
      list.append(item);
    }
  }

  // The file as an editor numbers its lines: each LF ends one.
  function showSource(text) {
    const lines = text.split('\n');
    if (lines[lines.length - 1] === '') lines.pop();
    const source = $('source');
    source.replaceChildren(
      ...lines.map((line) => {
        const item = document.createElement('li');
        item.textContent = line.replace(/\r$/, '');
        return item;
      }),
    );
    source.hidden = lines.length === 0;
  }

  function showSourceLine(number) {
    const source = $('source');
    for (const current of source.querySelectorAll('.current')) current.classList.remove('current');
    const item = source.children[number - 1];
    if (!item) return;
    item.classList.add('current');
    item.tabIndex = -1;
    item.scrollIntoView({ block: 'nearest' });
    item.focus({ preventScroll: true });
  }

  // The preview's frame is sandboxed with scripts only, so it has no origin
  // of its own and no way into this page, its top or a new window: a
  // question file's markup runs there as on the real pages and reaches
  // nothing else. Each page goes in as a data: document of its own text;
  // having no doctype, it renders in quirks mode, as it does when opened from
  // the folder (a srcdoc frame would render in standards mode). Ahead of the
  // page go this page's policy, for a browser that does not hand it down to
  // data: frames, and a script that tells this page of a followed link
  // instead of following it, since the frame has no folder to find pages in.
  const FRAME_POLICY =
    "default-src 'none'; script-src 'unsafe-inline' 'unsafe-eval'; style-src 'unsafe-inline'; img-src data:; " +
    "form-action 'none'; base-uri 'none'";
  const FRAME_SCRIPT =
    "document.addEventListener('click', function (event) {" +
    " var link = event.target.closest && event.target.closest('a[href]'); if (!link) return;" +
    " event.preventDefault(); parent.postMessage({ follow: link.getAttribute('href') }, '*'); }, true);";
  // Spelt in two pieces so that this script does not end its own element.
  const SCRIPT_END = '<' + '/script>';
  const FRAME_HEAD = `<meta http-equiv="Content-Security-Policy" content="${FRAME_POLICY}"><script>${FRAME_SCRIPT}${SCRIPT_END}`;
  const STYLESHEET_LINK = /<link\b[^>]*\bhref="([^"]*)"[^>]*>/gi;

  const DOCTYPE = /^<!DOCTYPE[^>]*>/i;

  // Shows one page of the site in the preview; any other name is ignored.
  // The stylesheet link becomes the stylesheet itself. A page that begins
  // with a doctype (print.html) keeps it first, so that it renders in
  // standards mode, as it does from the folder.
  function showPage(name) {
    const bytes = site.get(name);
    if (!bytes) return;
    const html = shiftJis.decode(bytes).replace(STYLESHEET_LINK, (link, href) =>
      site.has(href) ? `<style>${shiftJis.decode(site.get(href))}</style>` : link,
    );
    const doctype = DOCTYPE.exec(html)?.[0] ?? '';
    const framed = doctype + FRAME_HEAD + html.slice(doctype.length);
    $('preview').src = `data:text/html;charset=utf-8,${encodeURIComponent(framed)}`;
  }

  // A link followed in the preview: only the preview's own messages count,
  // and they can only name a page of the site.
  function followLink(event) {
    if (event.source !== $('preview').contentWindow) return;
    const href = event.data && event.data.follow;
    if (typeof href === 'string') showPage(href.replace(/^\.\//, ''));
  }

  function zipBaseName(fileName) {
    const dot = fileName.lastIndexOf('.');
    return dot > 0 ? fileName.slice(0, dot) : fileName;
  }

  function download() {
    if (site.size === 0) return;
    performance.mark('velmora-zip-start');
    const zip = fflate.zipSync(Object.fromEntries(site), { mtime: ZIP_DATE });
    performance.measure('velmora-zip', 'velmora-zip-start');
    const url = URL.createObjectURL(new Blob([zip], { type: 'application/zip' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = zipName;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  async function processFile(file) {
    if (!file) return;
    lastFile = file;
    const bytes = new Uint8Array(await file.arrayBuffer());
    const module = await velmora;
    performance.mark('velmora-run-start');
    const result = runVelmora(module, file.name, bytes, { phone: $('phone').checked, print: $('print').checked });
    performance.measure('velmora-run', 'velmora-run-start');

    const complete = result.status === 0;
    site = complete ? result.files : new Map();
    zipName = `${zipBaseName(file.name)}.zip`;
    $('results').hidden = false;
    $('console').textContent = result.console;
    $('console').hidden = result.console === '';
    $('refused').hidden = complete;
    notice = result.encoding === SHIFT_JIS ? null : [result.notConverted ? 'notConverted' : 'converted', result.encoding];
    showNotice();
    showSource(result.source);
    findings = result.findings;
    showFindings();
    $('site').hidden = !complete;
    $('download').disabled = !complete;
    printName = complete && site.has(result.printName) ? result.printName : '';
    $('show-print').hidden = printName === '';
    $('show-site').hidden = printName === '';
    indexName = result.indexName;
    if (complete) showPage(indexName);
    runs += 1;
    document.body.dataset.runs = String(runs);
  }

  $('file').addEventListener('change', (event) => {
    processFile(event.target.files[0]);
    // A browser tells of a choice only when it differs from the last one; a
    // teacher who mends the file and chooses it again must see it run again.
    event.target.value = '';
  });
  $('phone').addEventListener('change', () => processFile(lastFile));
  $('print').addEventListener('change', () => processFile(lastFile));
  $('show-print').addEventListener('click', () => showPage(printName));
  $('show-site').addEventListener('click', () => showPage(indexName));
  $('download').addEventListener('click', download);
  window.addEventListener('message', followLink);
  $('language').addEventListener('click', () => {
    language = text('otherLanguage');
    showLanguage();
  });
  const drop = $('drop');
  drop.addEventListener('dragover', (event) => {
    event.preventDefault();
    drop.classList.add('over');
  });
  drop.addEventListener('dragleave', () => drop.classList.remove('over'));
  drop.addEventListener('drop', (event) => {
    event.preventDefault();
    drop.classList.remove('over');
    processFile(event.dataTransfer.files[0]);
  });
  showLanguage();
})();
