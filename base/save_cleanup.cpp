#include "base/save_cleanup.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {
// Enough for every worker of a busy batch: a slot is held only while a name exists, which for
// most saves is the moment between linking the finished file and renaming it.
constexpr int slotCount = TemporaryName::capacity;

// The handler reads a slot while other threads change it, so what it reads is atomic: a name is
// written before its folder is published and is not changed while the folder is.
struct Slot {
    std::atomic<bool> taken{false};
    std::atomic<int> folder{-1};
    char name[TemporaryName::maxLength + 1] = {};
};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "the signal handler may only use lock-free atomics");

Slot slots[slotCount];

// The signals whose default action ends the program and that a user or the system sends it: a
// pipe closed behind stdout (SIGPIPE) and a file-size limit (SIGXFSZ) end it as surely as Ctrl-C.
constexpr int endingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGXFSZ, SIGALRM, SIGUSR1, SIGUSR2};

// Runs in a signal handler, so it uses only async-signal-safe calls, and none of the file-system
// seam: a test's fault hook is not written to be called from a handler.
void removeNamesAndEnd(int signal)
{
    for (Slot& slot : slots) {
        const int folder = slot.folder.load(std::memory_order_acquire);
        if (folder >= 0)
            ::unlinkat(folder, slot.name, 0);
    }
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    ::sigaction(signal, &byDefault, nullptr);
    // The signal is blocked while its handler runs, so the raised one ends the program as soon as
    // the handler returns, with the status the signal gives.
    ::raise(signal);
}

void installHandlers()
{
    struct sigaction handler {};
    handler.sa_handler = removeNamesAndEnd;
    sigemptyset(&handler.sa_mask);
    for (const int signal : endingSignals)
        sigaddset(&handler.sa_mask, signal);
    for (const int signal : endingSignals) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) != 0)
            continue;
        if ((current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_DFL)
            ::sigaction(signal, &handler, nullptr);
    }
}

int takeSlot()
{
    for (;;) {
        for (int index = 0; index < slotCount; ++index) {
            bool expected = false;
            if (slots[index].taken.compare_exchange_strong(expected, true, std::memory_order_acquire))
                return index;
        }
        std::this_thread::yield();
    }
}
} // namespace

TemporaryName::TemporaryName(int folder, const char* name)
{
    static const bool installed = (installHandlers(), true);
    (void)installed;
    slot_ = takeSlot();
    Slot& slot = slots[slot_];
    std::strncpy(slot.name, name, maxLength);
    slot.name[maxLength] = '\0';
    slot.folder.store(folder, std::memory_order_release);
}

TemporaryName::~TemporaryName()
{
    Slot& slot = slots[slot_];
    slot.folder.store(-1, std::memory_order_release);
    slot.taken.store(false, std::memory_order_release);
}
