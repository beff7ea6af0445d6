#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QAbstractButton;
class QWidget;

namespace core {

// The "nothing changed" check of an edit screen: the values of its fields,
// in a fixed order, taken as a snapshot and compared with their values now.
class ChangeSnapshot {
public:
    explicit ChangeSnapshot(QList<const QWidget*> fields = {}) : fields_(std::move(fields)) {}

    void setFields(QList<const QWidget*> fields);
    // A screen that reads some field its own way (a code box as the number
    // it holds) gives its reader; the others keep fieldValue.
    void setReader(std::function<QString(const QWidget*)> reader) { reader_ = std::move(reader); }
    // The values now, joined: texts, check states, selections, enabled and
    // read-only states as the kind of each field has them.
    QString values() const;
    void take() { snapshot_ = values(); }
    bool changed() const { return values() != snapshot_; }

    // Changed: "&Ok" and "&Cancelar" on, "&Fechar" off; unchanged, the reverse.
    bool apply(QAbstractButton* ok, QAbstractButton* cancel, QAbstractButton* close) const;

    // Runs the screen's change check on each edit the user makes in a
    // compared field (a box typed in, an entry chosen in a pick list), as
    // well as where the screen runs it: the commands follow the fields at
    // once, and an access key pressed right after typing finds them. The
    // checks made as a field is left still wait for it to be left. A field
    // compared later, through setFields, is followed from then on; ticks of
    // check boxes and options are left to the screen's own click handlers.
    void followEdits(std::function<void()> check);

private:
    struct Following;
    void follow(const QWidget* field);

    QList<const QWidget*> fields_;
    std::shared_ptr<Following> following_;
    std::function<QString(const QWidget*)> reader_;
    QString snapshot_;
};

// The value of one field as the snapshot reads it.
QString fieldValue(const QWidget* field);

}  // namespace core
