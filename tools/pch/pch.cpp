// The target that makes the precompiled header the game folders share (PP_PCH).
