'use strict';
// The page's own script. It hands the chosen question file to velmora's own
// C++ run and checker (compiled into createVelmora) and shows what came out:
// the checker's findings beside a numbered view of the file, the run's
// console lines, a preview of the site and the site as a zip. Everything
// happens in this page; nothing is fetched or sent.
(function () {
  // The numbered view shows at most this many lines: enough for any file
  // velmora takes, and few enough for the page to build at once.
  const MOST_SOURCE_LINES = 5000;
  // The findings list shows at most this many, for the same reason.
  const MOST_FINDINGS = 1000;
  const SAMPLE_NAME = 'questions.txt';

  // Zip entries carry this date, so that the same file always gives the same
  // zip. A zip keeps a date as local-time fields and fflate reads them with
  // the local getters, so a date made from local fields is the same in
  // every time zone: 1980-01-01 00:00, the earliest a zip can hold.
  const ZIP_DATE = new Date(1980, 0, 1, 0, 0, 0);
  // The files go into the zip stored as they are: of fflate's levels only
  // this one makes the zip of a 500-question site within 40 ms in a fresh
  // page (about 20 ms; level 1 takes about 200 ms for a third of the size),
  // as bash bench/web.sh shows.
  const ZIP_LEVEL = 0;

  // Each element with data-text="KEY" shows TEXTS[language][KEY]; a function
  // takes the values that its text names.
  const TEXTS = {
    en: {
      title: 'Velmora: a study site from a question file',
      intro:
        'Choose a question file, saved in Shift_JIS, or in UTF-8 or UTF-16, which the page ' +
        'converts. It is read and its site is built inside this page: nothing is sent anywhere.',
      choose: 'Question file',
      drop: 'or drop it here',
      help: 'How a question file is written',
      format:
        'Each line is one question: eight fields separated by //, in this order: the number, the question, ' +
        'the choices (A) to (D), the answer (its label and text), and a note, which shows in the heading of ' +
        'the question and the answer. For example:',
      sample: 'Download a sample question file',
      chosen: (name) => `File: ${name}`,
      phone: 'Make pages that also read well on a phone',
      print: 'A paper copy with an answer key too, print.html',
      study: 'Make a study site: it tells right or wrong, shows the explanations and keeps the score',
      siteTitle: "The site's title, shown on every page (may be left empty)",
      console: 'Messages from making the site',
      refused: 'No site was made: see the messages above and the findings below.',
      tooLarge: (most, questions) =>
        `This file is larger than a question file can be (${most.toLocaleString('en')} bytes at most; ` +
        `a file of ${questions} questions is far smaller), so it was not read. Check that it is the question file, ` +
        `or split it into files of ${questions} questions at most.`,
      unreadable: 'The page could not read this file. Choose it again, or save it again as a text file.',
      sourcePart: (shown, total) => `Lines 1 to ${shown} of ${total} are shown.`,
      problemsPart: (shown, total) => `The first ${shown} of ${total} findings are shown.`,
      broken:
        'The file still has errors (see the findings above), so some pages of this site will be broken. ' +
        'Mend the file and choose it again, or download the site as it is.',
      downloadBroken: 'Download the site (zip) with its broken pages',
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
      note: 'note',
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
        '問題ファイルを選んでください。Shift_JIS のほか、UTF-8 や UTF-16 で保存したファイルも、' +
        'このページで変換して読み込みます。読み込みもサイト作りもこのページの中で行い、ファイルはどこにも送信されません。',
      choose: '問題ファイル',
      drop: 'またはここにドロップしてください',
      help: '問題ファイルの書き方',
      format:
        '1 行に 1 問を書きます。次の 8 つの項目を // で区切って、この順に並べてください：問題番号、問題文、' +
        '選択肢 (A)〜(D)、答え（記号と答えの語句）、メモ（問題と答えのページの見出しに表示されます）。例：',
      sample: 'サンプルの問題ファイルをダウンロード',
      chosen: (name) => `ファイル：${name}`,
      phone: 'スマートフォンでも読みやすいページにする',
      print: '印刷用のページ print.html（解答つき）も作る',
      study: '学習用のサイトにする（正解・不正解の表示、解説、得点の記録）',
      siteTitle: 'サイトのタイトル（すべてのページに表示されます。空欄でもかまいません）',
      console: 'サイト作成時のメッセージ',
      refused: 'サイトは作れませんでした。上のメッセージと下のチェック結果をご覧ください。',
      tooLarge: (most, questions) =>
        `このファイルは問題ファイルとしては大きすぎるため、読み込みませんでした（${most.toLocaleString('ja')} バイトまで。` +
        `${questions} 問のファイルでもこれよりずっと小さくなります）。問題ファイルかどうかを確かめるか、` +
        `${questions} 問以下のファイルに分けてください。`,
      unreadable: 'このファイルを読み込めませんでした。もう一度選ぶか、テキストファイルとして保存し直してください。',
      sourcePart: (shown, total) => `全 ${total} 行のうち、1〜${shown} 行目を表示しています。`,
      problemsPart: (shown, total) => `全 ${total} 件のうち、最初の ${shown} 件を表示しています。`,
      broken:
        'ファイルにまだエラーがあるため、このサイトには正しく表示されないページがあります。' +
        'ファイルを直してからもう一度選ぶか、このままダウンロードしてください。',
      downloadBroken: '正しく表示されないページを含むサイトをダウンロード（zip）',
      converted: (encoding) =>
        `このファイルは ${encoding} です。ページの文字コードである Shift_JIS に変換してからサイトを作りました。` +
        '元のファイルはそのままです。',
      notConverted: (encoding) =>
        `このファイルは ${encoding} です。下の指摘を直すまで、ページの文字コードである Shift_JIS には変換できません。`,
      problems: 'チェック結果',
      none: '問題は見つかりませんでした。',
      count: (errors, warnings) => `エラー ${errors} 件、警告 ${warnings} 件`,
      line: (n) => `${n} 行目`,
      error: 'エラー',
      warning: '警告',
      note: '参考',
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

  let language = /^ja\b/i.test(navigator.language || '') ? 'ja' : 'en';
  let runs = 0;
  let site = new Map(); // file name -> bytes, of the latest complete run
  let zipName = '';
  // The latest file's findings in each language, and how many are errors
  // and warnings.
  let findings = { en: [], ja: [], errors: 0, warnings: 0 };
  let lastFile = null; // the latest file, made again when a box or the title is changed
  let printName = ''; // the site's print.html, when the latest run made one
  let indexName = ''; // the site's first page
  let chosen = 0; // files chosen so far: only the latest one's results are shown
  // What the page says of the latest file, by element id: a text key and its
  // values, shown again in the other language when it is switched.
  const said = new Map();

  const velmora = createVelmora().then((module) => {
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
    for (const [id, entry] of said) $(id).textContent = entry ? text(...entry) : '';
    showFindings();
  }

  // Shows in element id the text key with its values; no key: nothing.
  function say(id, ...entry) {
    said.set(id, entry.length > 0 ? entry : null);
    $(id).textContent = entry.length > 0 ? text(...entry) : '';
  }

  // The sample question file, inlined as base64 when the page is assembled.
  function sampleBytes() {
    return Uint8Array.from(atob($('sample-file').textContent.trim()), (c) => c.charCodeAt(0));
  }

  // The help's example is the sample's first line.
  function showExample() {
    $('example').textContent = shiftJis.decode(sampleBytes()).split('\r\n')[0];
  }

  // Runs velmora_process on the file whose bytes are given, with the pages
  // that the boxes and the title field ask for ({ phone, print, study,
  // title }); returns the document it wrote (web/glue.h).
  function velmoraProcess(module, name, bytes, { phone, print, study, title }, cutShort) {
    module.HEAPU8.set(bytes, module._velmora_question_file_buffer());
    const size = module.ccall(
      'velmora_process',
      'number',
      ['string', 'number', 'number', 'number', 'number', 'number', 'string'],
      [name, bytes.length].concat([phone, print, cutShort, study].map((flag) => (flag ? 1 : 0)), [title]),
    );
    const at = module._velmora_result();
    return JSON.parse(utf8.decode(module.HEAPU8.subarray(at, at + size)));
  }

  // One finding of the page's own, in both languages.
  const pageFinding = (key, ...values) => ({
    ...Object.fromEntries(
      Object.keys(TEXTS).map((lang) => {
        const entry = TEXTS[lang][key];
        return [lang, [{ line: 0, kind: 'error', text: typeof entry === 'function' ? entry(...values) : entry }]];
      }),
    ),
    errors: 1,
    warnings: 0,
  });

  // Runs the checker and the tool on one file, with the pages that the
  // boxes and the title field ask for (see velmoraProcess); returns what
  // they gave. bytes are the file's, or, when cutShort, the start of a file
  // larger than the run reads, which the run alone refuses, unless it is no
  // text.
  function runVelmora(module, name, bytes, boxes, cutShort) {
    const done = velmoraProcess(module, name, bytes, boxes, cutShort);
    const memory = module.HEAPU8;
    // One copy of the site's bytes, of which each file is a view.
    const siteBytes = memory.slice(done.site.at, done.site.at + done.site.size);
    const files = new Map(done.files.map(([name, start, size]) => [name, siteBytes.subarray(start, start + size)]));
    // The file as velmora read it, converted to Shift_JIS, unless that
    // failed, and the encoding the glue reads it in.
    let source = null;
    if (done.source) {
      const converted = module._velmora_question_file_buffer();
      source = {
        bytes: done.source.converted ? memory.slice(converted, converted + done.source.size) : bytes,
        decoder: done.source.decoder,
      };
    }
    const capacity = module._velmora_question_file_capacity();
    return {
      status: done.status,
      encoding: done.encoding,
      notConverted: done.status === module._velmora_not_converted_status(),
      converted: Boolean(done.source?.converted),
      source,
      console: done.console,
      // A cut-short file that is text has no findings of velmora's: the page says why.
      findings:
        cutShort && done.findings.en.length === 0
          ? pageFinding('tooLarge', capacity, module._velmora_most_questions())
          : { ...done.findings, errors: done.errors, warnings: done.warnings },
      files,
      indexName: module.UTF8ToString(module._velmora_index_file_name()),
      printName: module.UTF8ToString(module._velmora_print_file_name()),
    };
  }

  // What is shown when the file could not be read or run at all.
  const failedRun = () => ({
    status: -1,
    encoding: '',
    notConverted: false,
    converted: false,
    source: null,
    console: '',
    findings: pageFinding('unreadable'),
    files: new Map(),
    indexName: '',
    printName: '',
  });

  // Lists the latest file's findings in the page's language, the first
  // MOST_FINDINGS of them; the count above says how many there are in all.
  function showFindings() {
    const shown = findings[language];
    $('problems-summary').textContent =
      shown.length === 0 ? text('none') : text('count', findings.errors, findings.warnings);
    const linesShown = $('source').children.length;
    const items = document.createDocumentFragment();
    for (const finding of shown.slice(0, MOST_FINDINGS)) {
      const item = document.createElement('li');
      const kind = document.createElement('span');
      kind.className = `kind-${finding.kind}`;
      kind.textContent = text(finding.kind);
      if (finding.line > 0) {
        item.dataset.line = String(finding.line);
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = text('line', finding.line);
        button.disabled = finding.line > linesShown;
        button.addEventListener('click', () => showSourceLine(finding.line));
        item.append(button, ' ');
      }
      item.append(kind, ` ${finding.text}`);
      items.append(item);
    }
    $('problems').replaceChildren(items);
    if (shown.length > MOST_FINDINGS) say('problems-part', 'problemsPart', MOST_FINDINGS, shown.length);
    else say('problems-part');
  }

  // The file as an editor numbers its lines: each LF ends one. A long file
  // shows its first MOST_SOURCE_LINES lines, and says so. file: its bytes
  // and the encoding they are in (runVelmora's source); null: no file.
  function showSource(file) {
    const lines = file === null ? [] : new TextDecoder(file.decoder).decode(file.bytes).split('\n');
    if (lines[lines.length - 1] === '') lines.pop();
    const shown = Math.min(lines.length, MOST_SOURCE_LINES);
    const items = document.createDocumentFragment();
    for (let i = 0; i < shown; i += 1) {
      const item = document.createElement('li');
      item.textContent = lines[i].replace(/\r$/, '');
      items.append(item);
    }
    const source = $('source');
    source.replaceChildren(items);
    source.hidden = shown === 0;
    if (shown < lines.length) say('source-part', 'sourcePart', shown, lines.length);
    else say('source-part');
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
  const FRAME_HEAD =
    `<meta http-equiv="Content-Security-Policy" content="${FRAME_POLICY}">` + `<script>${FRAME_SCRIPT}${SCRIPT_END}`;
  const STYLESHEET_LINK = /<link\b[^>]*\bhref="([^"]*)"[^>]*>/gi;

  const DOCTYPE = /^<!DOCTYPE[^>]*>/i;

  // Shows one page of the site in the preview; any other name is ignored.
  // The stylesheet link becomes the stylesheet itself. A page that begins
  // with a doctype (print.html, study pages) keeps it first, so that it
  // renders in standards mode, as it does from the folder. A fragment after
  // the name (a study page's choice or walk) stays with the page.
  function showPage(address) {
    const hash = address.indexOf('#');
    const name = hash < 0 ? address : address.slice(0, hash);
    const fragment = hash < 0 ? '' : address.slice(hash);
    const bytes = site.get(name);
    if (!bytes) return;
    const html = shiftJis.decode(bytes).replace(STYLESHEET_LINK, (link, href) =>
      site.has(href) ? `<style>${shiftJis.decode(site.get(href))}</style>` : link,
    );
    const doctype = DOCTYPE.exec(html)?.[0] ?? '';
    const framed = doctype + FRAME_HEAD + html.slice(doctype.length);
    $('preview').src = `data:text/html;charset=utf-8,${encodeURIComponent(framed)}${fragment}`;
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

  // Hands bytes to the browser as a download named name.
  function offer(bytes, type, name) {
    const url = URL.createObjectURL(new Blob([bytes], { type }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  function download() {
    if (site.size === 0) return;
    performance.mark('velmora-zip-start');
    const zip = fflate.zipSync(Object.fromEntries(site), { level: ZIP_LEVEL, mtime: ZIP_DATE });
    performance.measure('velmora-zip', 'velmora-zip-start');
    offer(zip, 'application/zip', zipName);
  }

  // Reads the chosen file and runs velmora on it. A file larger than the run
  // reads is refused whatever its end holds, so only its start is read.
  async function runFile(file) {
    performance.mark('velmora-run-start');
    try {
      const module = await velmora;
      const capacity = module._velmora_question_file_capacity();
      const bytes = new Uint8Array(await (file.size > capacity ? file.slice(0, capacity + 1) : file).arrayBuffer());
      const cutShort = bytes.length > capacity;
      const boxes = {
        phone: $('phone').checked,
        print: $('print').checked,
        study: $('study').checked,
        title: $('site-title').value,
      };
      const result = runVelmora(module, file.name, bytes, boxes, cutShort);
      performance.measure('velmora-run', 'velmora-run-start');
      return result;
    } catch {
      return failedRun();
    }
  }

  async function processFile(file) {
    if (!file) return;
    lastFile = file;
    chosen += 1;
    const turn = chosen;
    const result = await runFile(file);
    if (turn !== chosen) return;
    showResult(file, result);
  }

  function showResult(file, result) {
    const complete = result.status === 0;
    site = complete ? result.files : new Map();
    zipName = `${zipBaseName(file.name)}.zip`;
    $('help').open = false;
    $('results').hidden = false;
    say('chosen', 'chosen', file.name);
    $('console').textContent = result.console;
    $('console').hidden = result.console === '';
    $('refused').hidden = complete;
    if (result.notConverted) say('notice', 'notConverted', result.encoding);
    else if (result.converted) say('notice', 'converted', result.encoding);
    else say('notice');
    showSource(result.source);
    findings = result.findings;
    showFindings();
    const broken = complete && findings.errors > 0;
    $('broken').hidden = !broken;
    $('download').dataset.text = broken ? 'downloadBroken' : 'download';
    $('download').textContent = text($('download').dataset.text);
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
  // The boxes and the title field make the latest file again (see runFile).
  for (const id of ['phone', 'print', 'study', 'site-title']) {
    $(id).addEventListener('change', () => processFile(lastFile));
  }
  $('show-print').addEventListener('click', () => showPage(printName));
  $('show-site').addEventListener('click', () => showPage(indexName));
  $('download').addEventListener('click', download);
  $('sample').addEventListener('click', () => offer(sampleBytes(), 'text/plain', SAMPLE_NAME));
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
  showExample();
  showLanguage();
})();
