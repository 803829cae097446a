#pragma once

// Loads the font configuration (fontconfig's files and caches, several milliseconds) on a
// thread of its own while the application connects to the display, so that the windows'
// first font finds it loaded. Call once, first thing; the thread is joined at exit.
void LoadFontConfigurationAhead();
