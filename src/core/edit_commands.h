#pragma once

class QAbstractButton;

namespace core {

// An edit screen's "&Ok", "&Cancelar" and, where it has one, "&Fechar", set
// together. Always in that order: a focused Ok that goes off hands the focus
// on before Fechar comes back, as the screens have always done it.
class EditCommands {
public:
    EditCommands() = default;
    EditCommands(QAbstractButton* ok, QAbstractButton* cancel, QAbstractButton* close = nullptr)
        : ok_(ok), cancel_(cancel), close_(close)
    {
    }

    // Something to save: Ok and Cancelar on, Fechar off; nothing, the
    // reverse (also the state a screen is built in). Returns `changed`.
    bool changed(bool changed) const;
    // While a box is typed in: Ok and Cancelar follow, Fechar stays as it is,
    // the way out of a value its leave check would refuse.
    void typed(bool on) const;
    // Ok alone off: nothing (more) to save, Cancelar and Fechar left as they
    // are, so the way back stays what it was.
    void nothingToSave() const;

private:
    QAbstractButton* ok_ = nullptr;
    QAbstractButton* cancel_ = nullptr;
    QAbstractButton* close_ = nullptr;
};

}  // namespace core
