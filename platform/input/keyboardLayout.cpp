/*
 * Keeps one process-wide, mutex-guarded list of keyboard layouts, each an id with an upper-case
 * eight-hex-digit name, and the id of the active one. Loading by name finds the existing entry or
 * appends one with a fresh id. Unloading removes an entry and falls back to the system layout when
 * it was the active one. Every public call takes the same lock, so the list and the active id
 * change together.
 */
#include "platform/input/keyboardLayout.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <vector>

namespace platform {
namespace {

struct Layout {
    KeyboardLayout id;
    std::string name;
};

// The system keymap stands for US English, the layout the game starts from.
constexpr KeyboardLayout kSystemLayout = 0x04090409;

struct Layouts {
    std::mutex mutex;
    // The system layout is here from the start and unloadKeyboardLayout refuses it, so the list is
    // never empty and begin() always names a layout.
    std::vector<Layout> list{{kSystemLayout, "00000409"}};
    KeyboardLayout active = kSystemLayout;
    // Loaded layouts take ids counting up from here, past 0 and kNextKeyboardLayout; an unloaded
    // id is not handed out again.
    KeyboardLayout nextId = 0x10000;
};

Layouts& layouts()
{
    static Layouts l;
    return l;
}

std::string upper(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

uint32_t keyboardLayoutCount()
{
    Layouts& l = layouts();
    std::lock_guard guard(l.mutex);
    return static_cast<uint32_t>(l.list.size());
}

KeyboardLayout activeKeyboardLayout()
{
    Layouts& l = layouts();
    std::lock_guard guard(l.mutex);
    return l.active;
}

std::string activeKeyboardLayoutName()
{
    Layouts& l = layouts();
    std::lock_guard guard(l.mutex);
    for (const Layout& layout : l.list)
        if (layout.id == l.active)
            return layout.name;
    return {};
}

KeyboardLayout activateKeyboardLayout(KeyboardLayout layout)
{
    Layouts& l = layouts();
    std::lock_guard guard(l.mutex);
    const KeyboardLayout previous = l.active;
    if (layout == kNextKeyboardLayout) {
        auto it = std::find_if(l.list.begin(), l.list.end(), [&](const Layout& x) { return x.id == l.active; });
        // Wraps from the last entry to the first, and an active id not in the list also starts
        // again at the first: with [system, A] and A active, system becomes active.
        it = (it == l.list.end() || it + 1 == l.list.end()) ? l.list.begin() : it + 1;
        l.active = it->id;
        return previous;
    }
    if (std::none_of(l.list.begin(), l.list.end(), [&](const Layout& x) { return x.id == layout; }))
        return 0;
    l.active = layout;
    return previous;
}

KeyboardLayout loadKeyboardLayout(const std::string& name, bool activate)
{
    if (name.size() != 8 || !std::all_of(name.begin(), name.end(),
                                         [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }))
        return 0;
    Layouts& l = layouts();
    std::lock_guard guard(l.mutex);
    // Names are stored and compared upper-cased, so "abcdef01" and "ABCDEF01" find the same entry.
    const std::string wanted = upper(name);
    auto it = std::find_if(l.list.begin(), l.list.end(), [&](const Layout& x) { return x.name == wanted; });
    if (it == l.list.end()) {
        l.list.push_back({l.nextId++, wanted});
        it = l.list.end() - 1;
    }
    if (activate)
        l.active = it->id;
    return it->id;
}

bool unloadKeyboardLayout(KeyboardLayout layout)
{
    if (layout == kSystemLayout)
        return false;
    Layouts& l = layouts();
    std::lock_guard guard(l.mutex);
    auto it = std::find_if(l.list.begin(), l.list.end(), [&](const Layout& x) { return x.id == layout; });
    if (it == l.list.end())
        return false;
    l.list.erase(it);
    // Falls back to the system layout, which is always in the list, so the active id always names
    // a listed layout.
    if (l.active == layout)
        l.active = kSystemLayout;
    return true;
}

} // namespace platform
