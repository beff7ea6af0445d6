#pragma once

#include <span>

namespace licence_form {

// The form as data: each block is a table of items in drawing order, at
// millimetres from the page's origin.
enum class ItemKind {
    Text,       // a fixed text
    Value,      // a value of the declaration, drawn like a text
    Mark,       // "X" at the top-left corner of a square, when its condition holds
    Rule,       // from (x, y) to (x2, y2)
    Square,     // 3 x 3 mm from its top-left corner
    Box,        // an outline from (x, y) to (x2, y2)
    DateBlank,  // three 8 mm rules with "/" between them, slashes in the item's font
    Picture,    // the logo, x2 and y2 being its size
};

// Whether an item is drawn, and which value a value item prints.
enum class When { Always, Renewal, MicroCompany, NotMicroCompany, NewEstablishment, NewEquipment, Enlargement,
                  ExistingBuilding, Reform, AgencyNumber };
enum class Field { None, LicenceType, CompanyName, Cnpj, StateRegistration, AgencyNumber, Street, StreetNumber,
                   Complement, District, Cep, Municipality, CompanyPhone, ResponsibleName, Correspondence, Email,
                   ResponsiblePhone };

struct ItemFont {
    double size = 0;
    bool bold = false;
    bool italic = false;
};

struct LayoutItem {
    ItemKind kind;
    double x, y, x2, y2;
    ItemFont font;
    const char* text;  // UTF-8
    When when;
    Field field;
};

struct LayoutBlock {
    const char* name;
    int page;  // 1 or 2
    std::span<const LayoutItem> items;
};

// The form's right border, in millimetres from the origin: the rules of its
// rows end there, and no text may run past it.
constexpr double kRightBorder = 185;

// Every block of both pages, in drawing order.
std::span<const LayoutBlock> layoutBlocks();

}  // namespace licence_form
