#pragma once

class QGroupBox;
class QLineEdit;
class QWidget;

namespace core {

struct Context;

// The frame across the top of every section screen: company code, company
// name, declaration date and, on the per-unit screens, the chosen unit.
struct SectionHeader {
    QGroupBox* fraCbclh = nullptr;
    QLineEdit* txtQDX = nullptr;
    QLineEdit* txtRazaoSocil = nullptr;
    QLineEdit* txtAinfrm = nullptr;
    QLineEdit* txtdUniddProdt = nullptr;  // per-unit screens only

    // Builds the frame on a screen `screenWidth` twips wide.
    static SectionHeader build(QWidget* screen, int screenWidth, bool withUnit);
    // Shows the open declaration (and the chosen unit).
    void fill(const Context& ctx) const;
};

}  // namespace core
