// calcplot's page takes its command line from the page's address: each f=EXPR is a function, Y1 first;
// window=XMIN,XMAX,XSCL,YMIN,YMAX,YSCL the start window; grid=1 the grid; axes=0 no axes. A + in the address
// is a plus, not a space. Linked in before the program's own code, once calcscreen-web.js has made Module.
(function () {
  const functions = [];
  const options = [];
  for (const part of window.location.search.replace(/^\?/, '').split('&')) {
    const equals = part.indexOf('=');
    const name = equals < 0 ? part : part.slice(0, equals);
    let value = equals < 0 ? '' : part.slice(equals + 1);
    try {
      value = decodeURIComponent(value);
    } catch {
      // a stray % stays as it was typed, for the program to name
    }
    if (name === 'f') functions.push(value);
    else if (name === 'window') options.push('--window', value);
    else if (name === 'grid' && value !== '0') options.push('--grid');
    else if (name === 'axes' && value === '0') options.push('--no-axes');
  }
  Module.arguments = (Module.arguments || []).concat(options, ['--'], functions);
})();
