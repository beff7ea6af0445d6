#pragma once

#include "support/fixtures.h"
#include "support/home.h"
#include "support/test_store.h"

#include <QFile>
#include <QString>
#include <QStringList>

namespace licence_test {

// A renewal asking for every purpose, by a micro-enterprise, with every
// value of the form filled in: the fullest form there is.
inline testing_support::DeclarationKey renewal(platform::Database& db)
{
    const auto key = testing_support::simplifiedDeclaration(db);
    db.execute("UPDATE EMPRSQUEST SET DOBJTO = ?, NESTBLNOVO = 1, NEQUPMNOVO = 1, NAMPLC = 3, NEDIFCEXIST = 1, "
               "NREFRMMODFC = 2 WHERE NMUNCP = ? AND NSEQNC = ?",
               {QStringLiteral("RENOVAÇÃO"), key.code.nmuncp, key.code.nseqnc});
    db.execute("UPDATE EMPRS SET SMICROEMPRS = 'S', NINSCRESTDL = ?, CCEP = 1305010 WHERE NMUNCP = ? AND NSEQNC = ?",
               {qint64(244123456110), key.code.nmuncp, key.code.nseqnc});
    return key;
}

// A company whose rows hold their keys and nothing else, its numbers 0.
inline testing_support::DeclarationKey emptyValues(platform::Database& db)
{
    const testing_support::DeclarationKey key{{258, 77}, QDate(2024, 3, 15)};
    db.execute("INSERT INTO EMPRS (NMUNCP, NSEQNC, ACADST, CCGC, NINSCRESTDL) VALUES (?, ?, ?, 0, 0)",
               {key.code.nmuncp, key.code.nseqnc, key.ainfrm});
    db.execute("INSERT INTO EMPRSQUEST (NMUNCP, NSEQNC, AINFRM) VALUES (?, ?, ?)",
               {key.code.nmuncp, key.code.nseqnc, key.ainfrm});
    db.execute("INSERT INTO EMPRSINVNT (NMUNCP, NSEQNC, AINFRM) VALUES (?, ?, ?)",
               {key.code.nmuncp, key.code.nseqnc, key.ainfrm});
    return key;
}

// Chooses the declaration for export, as the home screen's list does.
inline void chooseForExport(core::Context& ctx, const testing_support::DeclarationKey& key)
{
    testing_support::homeOf(ctx).chooseForExport(
        {QString::number(key.code.nmuncp), QString::number(key.code.nseqnc)});
}

// The pages of a PDF file, by its page objects.
inline int pdfPages(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pdf = file.readAll();
    int pages = 0;
    for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0; at = pdf.indexOf("/Type /Page", at + 1))
        if (pdf.mid(at + 11, 1) != "s")
            ++pages;
    return pages;
}

}  // namespace licence_test
