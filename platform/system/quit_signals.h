// The signals by which the desktop asks a program to end, taken as one
// request that the program's event loop sees:
//  - SIGTERM: a logout, a shutdown, `kill`;
//  - SIGHUP: the session or the terminal that started the program went;
//  - SIGINT: Ctrl+C in that terminal.
// While a QuitSignals lives, none of them ends the process: each makes the
// request pending (`take()`) and the descriptor `fd()` readable, so that a
// wait that sleeps in poll() on it wakes, on whichever thread the signal
// came. A signal that was ignored when the first QuitSignals was made
// stays ignored (a program started with nohup keeps going when the
// terminal hangs up, a background job of a script on Ctrl+C), as does one
// that already has a handler of its own.
//
// The handlers are the process's: they go in with the first object and out
// with the last, which puts back what each signal did before.
#pragma once

namespace qf {

class QuitSignals {
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // Readable while a signal has come that no take() has taken (-1 where
    // the system gave no descriptor: the request is then seen only where the
    // program looks).
    int fd() const;
    // Whether a signal came since the last take(); takes it.
    bool take();
};

}  // namespace qf
