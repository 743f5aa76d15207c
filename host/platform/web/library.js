// JavaScript the web build links (--js-library): SDL's inline JavaScript calls
// runtime helpers that Emscripten only includes when something depends on them.
mergeInto(LibraryManager.library, {
  pp_web_keep_sdl_helpers__deps: ["$autoResumeAudioContext", "$dynCall"],
  pp_web_keep_sdl_helpers: function () {},
});
