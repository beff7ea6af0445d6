#pragma once

#include "core/declaration_key.h"

#include <QString>

#include <optional>

namespace core {

// The home screen's version label; the report prints what follows "VERSÃO ".
inline const QString kVersionCaption = QStringLiteral("VERSÃO 1.4");

// The declaration chosen on the home screen's list for export and its
// licence form: the two numbers as the list shows them, then, as the export
// starts, the company's name and the simplified situation (not 0: the
// declaration is a simplified one).
struct ChosenDeclaration {
    QString nmuncp;
    QString nseqnc;
    QString companyName;
    qint64 situation = 0;
};

// What other screens ask of the home screen.
class Home {
public:
    virtual ~Home() = default;
    // Opens the list of declarations for export, with that declaration
    // current when one is given.
    virtual void Label12_Click(std::optional<CompanyCode> current = std::nullopt) = 0;
    virtual void ativamenu() = 0;
    virtual void desativamenu() = 0;
    // The licence form's one-time note flag, kept by the home screen across
    // the openings of the form; none where there is no such screen.
    virtual QString* licenceNoteFlag() { return nullptr; }

    // What the user chose on the home screen, kept there for the screens it
    // opens by name: the declaration to export, the one to print, and the
    // program's version as its label shows it ("1.4", empty until read).
    const ChosenDeclaration& chosenForExport() const { return forExport_; }
    void chooseForExport(const ChosenDeclaration& chosen) { forExport_ = chosen; }
    CompanyCode chosenForPrinting() const { return forPrinting_; }
    void chooseForPrinting(CompanyCode code) { forPrinting_ = code; }
    const QString& version() const { return version_; }
    void setVersion(const QString& version) { version_ = version; }

private:
    ChosenDeclaration forExport_;
    CompanyCode forPrinting_;
    QString version_;
};

}  // namespace core
