// Loaded into the Node build before it runs (node --require): notes the path of every file the game
// opens, one a line, in the file SLOTS_OPENED names, when the game ends. The packer plays the lobby
// with it to learn what the first package must hold.
'use strict';
const fs = require('fs');
const path = require('path');
const out = process.env.SLOTS_OPENED;
if (out) {
  const opened = new Set();
  const openSync = fs.openSync;
  fs.openSync = function (file, ...rest) {
    const fd = openSync.call(this, file, ...rest);
    if (typeof file === 'string') opened.add(path.resolve(file));
    return fd;
  };
  process.on('exit', () => {
    fs.openSync = openSync;
    fs.writeFileSync(out, [...opened].join('\n') + '\n');
  });
}
