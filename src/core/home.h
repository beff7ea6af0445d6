#pragma once

#include "core/declaration_key.h"

#include <QString>

#include <optional>

namespace core {

// The home screen's version label; the report prints what follows "VERSÃO ".
inline const QString kVersionCaption = QStringLiteral("VERSÃO 1.4");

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
};

}  // namespace core
