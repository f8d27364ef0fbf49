#include "platform/ui/ModalsOpen.h"

#include <utility>
#include <vector>

namespace platform::ui {

namespace {

int g_open = 0;
std::vector<std::function<void()>> g_waiting;

} // namespace

ModalOpen::ModalOpen() {
    ++g_open;
}

ModalOpen::~ModalOpen() {
    if (--g_open > 0)
        return;
    // What runs may ask for more; that runs at once, there being no window open.
    for (const std::function<void()>& then : std::exchange(g_waiting, {}))
        then();
}

bool AnyModalOpen() {
    return g_open > 0;
}

void AfterModalsClose(std::function<void()> then) {
    if (g_open > 0)
        g_waiting.push_back(std::move(then));
    else
        then();
}

} // namespace platform::ui
