// The documents folder and its lasting storage: see persist.js.

// The headless driver's commands on the running game: {code, out, err}.
Module.slotsScript = function (text) {
  return JSON.parse(Module.ccall('slots_script', 'string', ['string'], [text]));
};

// For the page's tests: the areas the last drawn frame drew ([[x, y, w, h], ...] in canvas pixels),
// and the picture shown drawn again whole, with no time passing.
Module.slotsDrawnAreas = function () {
  return JSON.parse(Module.ccall('slots_drawn_areas', 'string', [], []));
};
// How the last drawn frame used the still layer: {calls: taken from the layer, drawn: layers drawn}.
Module.slotsStillLayer = function () {
  return JSON.parse(Module.ccall('slots_still_layer', 'string', [], []));
};
Module.slotsDrawWhole = function () {
  Module.ccall('slots_draw_whole', null, [], []);
};
