/*
 * Keeps the reset callbacks of the hooks in one static list and runs them all, in the order they
 * were registered.
 */
#include "shell/Ganchos.h"

#include <vector>

namespace {
std::vector<std::function<void()>>& Reinicios() {
    static std::vector<std::function<void()>> r;
    return r;
}
} // namespace

void RegistraReinicio(std::function<void()> reinicia) {
    Reinicios().push_back(std::move(reinicia));
}

void ReiniciaGanchos() {
    for (const auto& r : Reinicios())
        r();
}
