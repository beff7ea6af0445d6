#pragma once

#include <QtGlobal>

#include <optional>

namespace core {

// A declaration's company code.
struct CompanyCode {
    qint32 nmuncp = 0;
    qint32 nseqnc = 0;
    bool operator==(const CompanyCode&) const = default;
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
};

}  // namespace core
