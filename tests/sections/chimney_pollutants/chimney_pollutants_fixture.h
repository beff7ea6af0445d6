#pragma once

#include "core/context.h"
#include "platform/grid.h"
#include "sections/chimney_pollutants/frmChamnPolnt.h"
#include "sections/chimney_pollutants/frmChamnPolntConsl.h"
#include "sections/chimney_pollutants/screens.h"
#include "support/fixtures.h"
#include "support/section_test.h"
#include "support/test_host.h"
#include "support/test_store.h"
#include "support/widgets.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using testing_support::control;

// A full declaration open whose chimney 1 has pollutant 503 monitored half-
// yearly (9), with a second chimney 2 without pollutants; another
// declaration beside it that nothing may touch.
class ChimneyPollutantsTest : public testing_support::SectionTest {
protected:
    ChimneyPollutantsTest()
    {
        for (const char* form : {"frmMontrConsl", "FrmOutrgConsl", "frmBalancHidrc"})
            host.standIn(form);
        chimney_pollutants::registerScreens(store.navigator);
        key = testing_support::fullDeclarationWithEverySection(store.db());
        other = testing_support::fullDeclarationWithEverySection(store.db(), {258, 7654320, QDate(2024, 3, 15), "OUTRA"});
        addChimney(key, 2);
        testing_support::openDeclaration(store.ctx, key);
    }

    platform::Database& db() { return store.db(); }

    void addChimney(const testing_support::DeclarationKey& k, int n)
    {
        db().execute("INSERT INTO ARCHAMN (NMUNCP, NSEQNC, AINFRM, NCHAMNIDENT, QUTMN, QUTME, QALTTD, QALTRA, QDIAMT, "
                     "QTEMPR, QVAZAO) VALUES (?, ?, ?, ?, 7465020, 290020, 690, 12, 0.5, NULL, NULL)",
                     id(k) + QVariantList{n});
    }
    void addPollutant(int chimney, int npolnt, double qemiss = 2.5, int unit = 2412)
    {
        db().execute("INSERT INTO ARCHAMNPOLNT (NMUNCP, NSEQNC, AINFRM, NCHAMNIDENT, NPOLNT, QEMISS, CUNIDDMEDDA) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?)",
                     id(key) + QVariantList{chimney, npolnt, qemiss, unit});
    }
    void addPoint(int chimney)
    {
        db().execute("INSERT INTO EMPRSMONTR (NMUNCP, NSEQNC, AINFRM, NUNIDD, IMONTR, NMONTR, NMONTRIDENT) "
                     "VALUES (?, ?, ?, 0, 'AR', ?, 0)",
                     id(key) + QVariantList{chimney});
    }
    void addParameter(int chimney, int npolnt, int nperdc)
    {
        db().execute("INSERT INTO EMPRSMONTRPOLNT (NMUNCP, NSEQNC, AINFRM, NUNIDD, IMONTR, NMONTR, NMONTRIDENT, "
                     "NPOLNT, NPERDC) VALUES (?, ?, ?, 0, 'AR', ?, 0, ?, ?)",
                     id(key) + QVariantList{chimney, npolnt, nperdc});
    }

    // The chimneys' monitoring rows of a declaration: "point 1", "1/503 every 9".
    QStringList monitoring(const testing_support::DeclarationKey& k)
    {
        QStringList rows;
        for (const platform::Row& r :
             db().query("SELECT NMONTR FROM EMPRSMONTR WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? "
                        "AND IMONTR = 'AR' ORDER BY NMONTR",
                        id(k)))
            rows << QString("point %1").arg(r["NMONTR"].toInt());
        for (const platform::Row& r :
             db().query("SELECT NMONTR, NPOLNT, NPERDC FROM EMPRSMONTRPOLNT WHERE NMUNCP = ? AND NSEQNC = ? "
                        "AND AINFRM = ? AND IMONTR = 'AR' ORDER BY NMONTR, NPOLNT",
                        id(k)))
            rows << QString("%1/%2 every %3").arg(r["NMONTR"].toInt()).arg(r["NPOLNT"].toInt()).arg(r["NPERDC"].toInt());
        return rows;
    }
    QStringList monitoring() { return monitoring(key); }

    // The pollutant rows of the open declaration: "1/503 1.25 2412".
    QStringList pollutantRows()
    {
        QStringList rows;
        for (const platform::Row& r :
             db().query("SELECT NCHAMNIDENT, NPOLNT, QEMISS, CUNIDDMEDDA FROM ARCHAMNPOLNT WHERE NMUNCP = ? AND "
                        "NSEQNC = ? AND AINFRM = ? ORDER BY NCHAMNIDENT, NPOLNT",
                        id(key)))
            rows << QString("%1/%2 %3 %4")
                        .arg(r["NCHAMNIDENT"].toInt())
                        .arg(r["NPOLNT"].toInt())
                        .arg(r["QEMISS"].toDouble())
                        .arg(r["CUNIDDMEDDA"].toInt());
        return rows;
    }

    QString gases(int chimney)
    {
        const auto r = db().first("SELECT QTEMPR, QVAZAO FROM ARCHAMN WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? "
                                  "AND NCHAMNIDENT = ?",
                                  id(key) + QVariantList{chimney});
        return (*r)["QTEMPR"].toString() + "/" + (*r)["QVAZAO"].toString();
    }

    chimney_pollutants::frmChamnPolntConsl* openList()
    {
        store.navigator.show("frmChamnPolntConsl");
        auto* list = qobject_cast<chimney_pollutants::frmChamnPolntConsl*>(host.currentScreen());
        if (list)
            testing_support::showActive(list);
        return list;
    }

    // The screen shown now, made the active window.
    template <class S>
    S* current()
    {
        S* s = SectionTest::current<S>();
        if (s)
            testing_support::showActive(s);
        return s;
    }

    // The edit screen for a chimney row, including or altering a pollutant row.
    chimney_pollutants::frmChamnPolnt* openEdit(int chimneyRow, int pollutantRow = 0)
    {
        auto* list = openList();
        if (!list)
            return nullptr;
        clickRow(control<platform::Grid>(list, "fgrCham"), chimneyRow);
        if (pollutantRow > 0) {
            clickRow(control<platform::Grid>(list, "fgrPolnt"), pollutantRow);
            testing_support::click(control<QPushButton>(list, "cmdAlterar"));
        } else {
            testing_support::click(control<QPushButton>(list, "cmdIncluir"));
        }
        return current<chimney_pollutants::frmChamnPolnt>();
    }

    // Picks a pollutant by its first letters and Enter.
    static void pick(chimney_pollutants::frmChamnPolnt* edit, const QString& letters)
    {
        testing_support::type(control<QLineEdit>(edit, "txtdPolntConsl"), letters);
        QTest::keyClick(control<QLineEdit>(edit, "txtdPolntConsl"), Qt::Key_Return);
    }

    static void choosePeriodicity(chimney_pollutants::frmChamnPolnt* edit, const QString& name)
    {
        const int i = control<QComboBox>(edit, "cmbPerdc")->findText(name);
        ASSERT_GE(i, 0) << name.toStdString();
        control<QComboBox>(edit, "cmbPerdc")->setCurrentIndex(i);
        emit control<QComboBox>(edit, "cmbPerdc")->activated(i);
    }

    testing_support::DeclarationKey key;
    testing_support::DeclarationKey other;
};
