#pragma once

#include "core/declaration_key.h"
#include "core/draft_binder.h"
#include "sections/air_sources/air_edit_store.h"
#include "sections/air_sources/edit_task.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class QAbstractButton;
class QLineEdit;
class QListWidget;
class QWidget;

namespace core {
struct Context;
}  // namespace core

namespace air_sources {

class frmfontepolucatmsf;

// One level of the air-source tree as the edit screen edits it: its
// controls, their rules and their fields bound once, the lists it fills,
// the row it is handed and its saves. The screen builds every level and
// hands the operation to the one it edits.
class AirLevel {
public:
    AirLevel(frmfontepolucatmsf& screen, Level level);
    virtual ~AirLevel() = default;

    // The fields the change check compares while this level is edited.
    virtual core::FieldBinder& binder() = 0;
    // The lists the edit needs, filled as the screen loads.
    virtual void load(bool include) = 0;
    // Shows the level's frames for the edit and, for an alteration, fills
    // the row handed over; false when it is not there.
    virtual bool prepare(const EditTask& task, bool include) = 0;
    // The focus as the screen is activated: where the edit's preparation put it.
    virtual void activate(bool include);
    // What "&Ok" saves.
    virtual void save(bool include) = 0;

protected:
    core::Context& ctx;
    frmfontepolucatmsf& screen;
    // The control that has the focus when the screen opens, as the level's
    // preparation chose it.
    QWidget* entry = nullptr;

    // The open declaration and the current unit, as the stores take them.
    core::DeclarationKey key() const;
    qint32 unit() const;
    const EditTask& task() const;
    // Whether the screen edits this level, and includes a row in it.
    bool edited() const;
    bool including() const;
    // Keeps the key of the row just included, for the list to select.
    void included(const QString& key);

    // The screen's change check and command states.
    void checkChange();
    void unchanged();
    void changedByHandOver();
    void onSelected(QAbstractButton* option, std::function<void()> handler);

private:
    Level level_;
};

// A level whose fields are bound into its own draft struct.
template <class Draft>
class DraftLevel : public AirLevel {
public:
    using AirLevel::AirLevel;
    core::FieldBinder& binder() override { return binder_; }

protected:
    core::DraftBinder<Draft> binder_;
};

// Shared by the levels' pick lists and boxes.
namespace level_kit {

// The entries, the first current.
void fill(QListWidget* list, const QList<edit_store::Item>& items);
void selectFirst(QListWidget* list);
// The columns' fields emptied, for FieldBinder::loadColumns.
QVariantMap emptied(const QStringList& columns);
// A box the user does not type in.
QLineEdit* lockedBox(QWidget* parent, const char* name, int left, int top, int width, int maxLength = 0);

// Where the lower frames go for the operations that move them; they keep their left.
inline constexpr int kLeft = 405;
inline constexpr int kItemTop = 3165;

}  // namespace level_kit

}  // namespace air_sources
