#include "model/ReadStop.h"

#include <utility>

namespace {

std::function<bool()> g_asked;

} // namespace

ScopedReadStop::ScopedReadStop(std::function<bool()> asked) {
    g_asked = std::move(asked);
}

ScopedReadStop::~ScopedReadStop() {
    g_asked = nullptr;
}

bool ReadStopAsked() {
    return g_asked && g_asked();
}
