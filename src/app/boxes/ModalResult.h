#pragma once

// How a modal box was closed: by its OK button, or cancelled (the title bar's close
// button, the window menu's Close, or the program being told to end).
enum ModalResult {
    ModalResultOk = 1,
    ModalResultCancel = 2,
};
