#pragma once

#include "core/draft_binder.h"
#include "core/edit_commands.h"
#include "sections/materials/storage_rules.h"
#include "sections/materials/storage_store.h"
#include "core/tables/dictionaries.h"
#include "core/tables/materials.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace core {
class Screen;
}

namespace materials {

// The storage part of the raw-material and fuel edit screens: choosing the
// storage form, the tank position that gives a tank its identifier, and the
// nominal capacity. Each screen builds its own controls and hands them over;
// the variant keeps each screen's texts, combo entries and order of checks.
// Its fields are bound once: the shown storage, the draft and what an
// alteration compares with are the binder's.
class StorageEditor : public QObject {
    Q_OBJECT
public:
    using Variant = storage_rules::Variant;

    struct Controls {
        QListWidget* forms = nullptr;  // lstEstcg, lstEstcgCombs
        QLineEdit* txtcEstcg = nullptr;
        QLineEdit* txtcEstcgIdent = nullptr;
        QLineEdit* txtdEstcg = nullptr;
        QWidget* frmEstcg1 = nullptr;
        QComboBox* cboiPoscaEstcg = nullptr;
        QLineEdit* txtiposcaestcg = nullptr;
        QLineEdit* txtqCapcdNomnl = nullptr;
        // The capacity's unit code and symbol; without them the unit is not shown.
        QLineEdit* txtcUnidd1 = nullptr;
        QLineEdit* txtcSiglaUnidd1 = nullptr;
        QLineEdit* txtPesquisa = nullptr;
        QPushButton* cmdOk = nullptr;
        QPushButton* cmdCancelar = nullptr;
        QPushButton* cmdfechar = nullptr;
    };

    // owner() gives the item the storage belongs to, as the screen shows it
    // at that moment (the code of txtcmatriprima, or txtnCombs/txtnCombsIdent).
    StorageEditor(core::Screen& screen, Variant variant, const Controls& controls,
                  std::function<storage::Owner()> owner);

    // The operation: an inclusion of a storage or an alteration of one.
    // Set before anything is shown.
    void setIncluding(bool including) { including_ = including; }
    bool including() const { return including_; }

    // The position entries in their order: "A - Aérea"... for raw materials,
    // "Aérea"... for fuels. The combo is not emptied first.
    void fillPositions();
    // The storage forms, by name, first entry selected.
    void fillForms();

    // The storage as typed, each field's text (the position's letter).
    struct Draft {
        QString form;
        QString ident;
        QString formName;
        QString position;
        QString capacity;
        QString unit;
        QString unitSymbol;
    };
    // The columns of the bound fields, as taken() names them.
    static inline const core::ColumnName kForm = core::tables::MATRIPRIMAPRODTESTCG::CESTCG;
    static inline const core::ColumnName kIdent = core::tables::MATRIPRIMAPRODTESTCG::CESTCGIDENT;
    static inline const core::ColumnName kFormName = core::tables::DICNRESTCG::DESTCG;
    static inline const core::ColumnName kPosition = core::tables::MATRIPRIMAPRODTESTCG::IPOSCAESTCG;
    static inline const core::ColumnName kCapacity = core::tables::MATRIPRIMAPRODTESTCG::QCAPCDNOMNL;
    static inline const core::ColumnName kUnit = core::tables::MATRIPRIMAPRODTESTCG::CUNIDDMEDDA;
    static inline const core::ColumnName kUnitSymbol = core::tables::DICNRUNIDDMEDDA::CSIGLAUNIDDMEDDA;

    // An alteration: shows the stored storage (form, identifier, name, the
    // position's entry, capacity in the regional format, its unit; fuels
    // show the unit's symbol trimmed).
    void show(const storage::Stored& s);
    // Activation of an alteration: what the change tracking compares with.
    void takeSnapshot() { binder_.take(); }
    // The storage as typed, and as it stood when the snapshot was taken.
    Draft draft() const { return binder_.draft(); }
    QVariant taken(core::ColumnName column) const { return binder_.taken(column); }
    // What an inclusion writes: the typed storage in the given unit.
    storage::Values values(const QVariant& unit) const;

    // The form of the list's selected entry is chosen (double click, Enter
    // in the list, Enter in the search box). Nothing when the list is empty.
    void chooseForm();

    // Whether the chosen form is a tank (NESTCGTIPO 1).
    bool isTank() const { return tank_; }
    // The letter to store: the first letter of the chosen entry, "" when none.
    QString positionLetter() const;
    // For a fuel alteration: the letter only when the user chose an entry
    // (the stored letter stays otherwise).
    std::optional<QString> chosenPosition() const;

    // After an inclusion: the storage fields and the capacity emptied, the
    // position cleared and disabled, the strip disabled, the forms list's
    // first entry selected. The capacity unit stays.
    void clear();

private:
    void connectControls();
    void positionChosen();
    void positionLeft();
    bool capacityLeaves(QWidget* next);
    void changed();
    bool capacityCounts() const;
    QString entryFirstLetter() const;

    core::Screen& screen_;
    Variant variant_;
    Controls c_;
    std::function<storage::Owner()> owner_;
    bool including_ = true;
    bool tank_ = false;
    bool chosenByUser_ = false;
    core::DraftBinder<Draft> binder_;
    core::EditCommands commands_;
};

}  // namespace materials
