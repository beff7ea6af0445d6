#pragma once

#include "core/declaration_key.h"

#include <optional>

namespace core {

// What other screens ask of the home screen.
class Home {
public:
    virtual ~Home() = default;
    // Opens the list of declarations for export, with that declaration
    // current when one is given.
    virtual void Label12_Click(std::optional<CompanyCode> current = std::nullopt) = 0;
    virtual void ativamenu() = 0;
    virtual void desativamenu() = 0;
};

}  // namespace core
