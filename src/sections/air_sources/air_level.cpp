/*
 * Answers the questions the tree levels share by reading the edit screen, which holds the task,
 * the operation under way and the key of the row just included. Change checks and command states
 * are passed on to the screen as well, so the levels agree on one state. The level_kit helpers
 * fill pick lists and build boxes without touching that state.
 */
#include "sections/air_sources/air_level.h"

#include "core/context.h"
#include "core/list_search.h"
#include "platform/form.h"
#include "sections/air_sources/frmfontepolucatmsf.h"

#include <QLineEdit>
#include <QListWidget>

namespace air_sources {

AirLevel::AirLevel(frmfontepolucatmsf& s, Level level) : ctx(s.ctx), screen(s), level_(level) {}

core::DeclarationKey AirLevel::key() const
{
    return core::openDeclarationKey(ctx);
}

qint32 AirLevel::unit() const
{
    return ctx.gNUnidd;
}

const EditTask& AirLevel::task() const
{
    return screen.task_;
}

void AirLevel::included(const QString& key)
{
    screen.included_ = {level_, key};
}

bool AirLevel::edited() const
{
    // With no operation set the first test ends the expression, so the level is not compared.
    return screen.operation_ && screen.operation_->level == level_;
}

bool AirLevel::including() const
{
    // edited() must come first: it establishes that operation_ is set before its include flag is
    // read.
    return edited() && screen.operation_->include;
}

void AirLevel::activate(bool)
{
    if (entry && entry->isEnabled())
        entry->setFocus();
}

void AirLevel::checkChange()
{
    screen.fAlterou();
}

void AirLevel::unchanged()
{
    screen.unchanged();
}

void AirLevel::changedByHandOver()
{
    screen.changedByHandOver();
}

void AirLevel::onSelected(QAbstractButton* option, std::function<void()> handler)
{
    screen.onSelected(option, std::move(handler));
}

namespace level_kit {

void fill(QListWidget* list, const QList<edit_store::Item>& items)
{
    list->clear();
    for (const edit_store::Item& i : items)
        core::AddItem(list, i.text, i.code);
    selectFirst(list);
}

void selectFirst(QListWidget* list)
{
    // An empty list is left without a current row.
    if (list->count() > 0)
        list->setCurrentRow(0);
}

QVariantMap emptied(const QStringList& columns)
{
    // Each column stays in the map as a key with an invalid QVariant, which is not the same as
    // leaving it out.
    QVariantMap values;
    for (const QString& column : columns)
        values.insert(column, QVariant());
    return values;
}

QLineEdit* lockedBox(QWidget* parent, const char* name, int left, int top, int width, int maxLength)
{
    QLineEdit* box = platform::form::textBox(parent, name, left, top, width, 315, maxLength);
    box->setEnabled(false);
    return box;
}

}  // namespace level_kit

}  // namespace air_sources
