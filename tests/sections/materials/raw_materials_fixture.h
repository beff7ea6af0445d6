#pragma once

#include "core/context.h"
#include "sections/materials/frmMateriaPrima.h"
#include "sections/materials/frmMateriaPrimaConsl.h"
#include "sections/materials/screens.h"
#include "support/section_test.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace materials_testing {

// A full declaration with unit 1 chosen. Raw materials: "MASTERBATCH AZUL"
// (own code 99990001, a drum, form 10) and "Resina de polietileno"
// (12000001, a silo, form 22); product "Embalagens plásticas" (19000002,
// bags, form 13). All in tonnes (2103).
class RawMaterialsTest : public testing_support::SectionTest {
protected:
    RawMaterialsTest()
    {
        for (const char* form : {"frmProcsConsl", "frmUniddProdtConsl"})
            host.standIn(form);
        materials::registerScreens(store.navigator);
        key = testing_support::fullDeclarationWithEverySection(store.db());
        testing_support::openDeclaration(store.ctx, key);
        store.ctx.gNUnidd = 1;
        store.ctx.gDUnidd = QStringLiteral("LINHA DE EXTRUSÃO");
        store.ctx.gTipoMatriPrima = QStringLiteral("M");
        store.ctx.gModo = QStringLiteral("Incluir");
    }

    // included: the row an edit screen hands the list back.
    materials::frmMateriaPrimaConsl* openList(const char* mode = "M")
    {
        store.ctx.gTipoMatriPrima = QString::fromLatin1(mode);
        return open<materials::frmMateriaPrimaConsl>("frmMateriaPrimaConsl");
    }
    // The list of raw materials as the edit screen brings it back after the
    // operation, with the row it included.
    materials::frmMateriaPrimaConsl* backFrom(materials::ItemOperation operation, const materials::IncludedKey& included)
    {
        store.ctx.gTipoMatriPrima = QStringLiteral("M");
        return open<materials::frmMateriaPrimaConsl>(
            "frmMateriaPrimaConsl",
            testing_support::cameBackFrom<materials::frmMateriaPrimaConsl>(operation, included));
    }

    // The edit screen the list opened, made the active window.
    materials::frmMateriaPrima* edit()
    {
        auto* e = current<materials::frmMateriaPrima>();
        if (e)
            testing_support::showActive(e);
        return e;
    }

    void material(qint64 code, const char* kind, double quantity, int unit = 2103, const QString& own = {},
                  int nunidd = 1)
    {
        store.db().execute(
            "INSERT INTO MATRIPRIMAPRODT (NMUNCP, NSEQNC, AINFRM, NUNIDD, CMATRIPRIMA, IMATRIPRIMAPRODT, DMATRIPRIMA, "
            "QMATRIPRIMA, CUNIDDMEDDA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            id(key) + QVariantList{nunidd, code, kind, own, quantity, unit});
    }

    void storageRow(qint64 code, const char* kind, int form, int ident, double capacity, int unit = 2103,
                    const char* position = "")
    {
        store.db().execute(
            "INSERT INTO MATRIPRIMAPRODTESTCG (NMUNCP, NSEQNC, AINFRM, NUNIDD, CMATRIPRIMA, IMATRIPRIMAPRODT, CESTCG, "
            "CESTCGIDENT, QCAPCDNOMNL, CUNIDDMEDDA, IPOSCAESTCG) VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?)",
            id(key) + QVariantList{code, kind, form, ident, capacity, unit, position});
    }

    int materials(const QString& where = "1 = 1", const QVariantList& params = {})
    {
        return store.db().scalar("SELECT count(*) FROM MATRIPRIMAPRODT WHERE " + where, params).toInt();
    }

    int storages(const QString& where = "1 = 1", const QVariantList& params = {})
    {
        return store.db().scalar("SELECT count(*) FROM MATRIPRIMAPRODTESTCG WHERE " + where, params).toInt();
    }

    static QStringList rowText(platform::Grid* grid, int row)
    {
        QStringList cells;
        for (int c = 0; c < grid->Cols(); ++c)
            cells << grid->TextMatrix(row, c);
        return cells;
    }

    testing_support::DeclarationKey key;
};

}  // namespace materials_testing
