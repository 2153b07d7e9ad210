// The documents folder and its lasting storage: see persist.js.

// The headless driver's commands on the running game: {code, out, err}.
Module.slotsScript = function (text) {
  return JSON.parse(Module.ccall('slots_script', 'string', ['string'], [text]));
};
