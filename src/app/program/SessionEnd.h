#pragma once

// Ends the program in order (as if told to quit, exit code 0) when the desktop ends the
// session with SIGTERM or SIGHUP. The session manager's own notice already reaches the
// application as a request to quit; its query whether the session may end is answered
// yes, since the program has nothing to save.
void EndWithTheSession();
