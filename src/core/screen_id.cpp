/*
 * Maps screens to form names and back through one table expanded from TAV_SCREENS, so a screen
 * added to that list reaches every lookup with no edit here.
 */
#include "core/screen_id.h"

#include <array>

namespace core {

namespace {

struct Entry {
    ScreenId id;
    const char* name;
};

constexpr Entry kScreens[] = {
#define TAV_SCREEN_ENTRY(name) {ScreenId::name, #name},
    TAV_SCREENS(TAV_SCREEN_ENTRY)
#undef TAV_SCREEN_ENTRY
};

constexpr bool inOrder()
{
    for (std::size_t i = 0; i < std::size(kScreens); ++i)
        if (static_cast<std::size_t>(kScreens[i].id) != i)
            return false;
    return true;
}
static_assert(inOrder(), "the table is indexed by the enumerator");

constexpr auto kIds = [] {
    std::array<ScreenId, std::size(kScreens)> ids{};
    for (std::size_t i = 0; i < ids.size(); ++i)
        ids[i] = kScreens[i].id;
    return ids;
}();

}  // namespace

QString formName(ScreenId id)
{
    // There is no bounds check: an id cast from a number outside the enumeration would read past
    // the table.
    return QString::fromLatin1(kScreens[static_cast<std::size_t>(id)].name);
}

std::optional<ScreenId> screenIdOf(const QString& formName)
{
    // The match is case-sensitive: "frmQDX" is found, "frmqdx" gives nullopt.
    for (const Entry& e : kScreens)
        if (formName == QLatin1String(e.name))
            return e.id;
    return std::nullopt;
}

std::span<const ScreenId> allScreens()
{
    return kIds;
}

}  // namespace core
