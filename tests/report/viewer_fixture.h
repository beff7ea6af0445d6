#pragma once

#include "core/home.h"
#include "report/engine/page_list.h"
#include "report/viewer/frmImpQdx.h"
#include "report/viewer/frmImpQdxGere.h"
#include "support/test_store.h"
#include "support/widgets.h"

#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QTimer>

#include <array>

using testing_support::control;

namespace viewer_test {

// A home screen that is a window, as the program's is.
struct FakeHome : QWidget, core::Home {
    void Label12_Click(std::optional<core::CompanyCode>) override {}
    void ativamenu() override {}
    void desativamenu() override {}
};

// A report written as the real build writes one: the company page, the cover
// in its place, the declaration-level sections with their pages, the units
// with theirs between "Unidades" and the water balance, and one page that
// wrote no file.
struct StubReport {
    // Pages of the declaration-level sections 0 to 8.
    std::array<int, 9> secoes{1, 2, 1, 1, 0, 1, 0, 0, 1};
    // Each unit with the pages of its sections 0 to 7.
    QList<std::pair<qint64, std::array<int, 8>>> unidades{{1, {2, 1, 0, 0, 0, 0, 0, 0}},
                                                          {2, {0, 1, 0, 0, 0, 0, 0, 1}}};
    bool empresa = true;

    bool write(report::frmImpQdx& viewer, report::PageOutput& out) const
    {
        if (!empresa)
            return false;
        report::SectionTables& t = report::secoes();
        auto page = [&](const QString& text) {
            const QString path = out.pagePath(out.num_pagina);
            QFile f(path);
            if (f.open(QIODevice::WriteOnly))
                f.write(("<html><body><p>" + text + "</p></body></html>").toUtf8());
            f.close();
            ++out.num_pagina;
            out.arquivo_pagina = path;
            out.show(path);
            return path;
        };
        auto add = [&](const QString& path) {
            out.ord->AddItem(path);
            out.ord->setListIndex(out.ord->ListCount() - 1);
        };
        auto section = [&](int s) {
            t.pagina_secao[0][s + 1] = qint16(out.num_pagina);
            for (int p = 0; p < secoes[s]; ++p)
                add(page(QStringLiteral("secao %1 pagina %2").arg(s).arg(p + 1)));
            t.tem_secao[0][s] = secoes[s] > 0;
        };
        t.pagina_secao[0][1] = 1;
        t.tem_secao[0][0] = true;
        add(page(QStringLiteral("empresa")));
        out.ord->setList(0, page(QStringLiteral("capa")));
        section(1);
        section(2);
        add(QString());  // a page whose text was empty
        QList<qint64> numbers;
        for (const auto& u : unidades)
            numbers << u.first;
        viewer.carrega_unidades(numbers, [&](qint32 u) {
            for (const auto& [number, pages] : unidades) {
                if (number != u)
                    continue;
                for (int k = 0; k < 8; ++k) {
                    t.pagina_secao[u][k] = qint16(out.num_pagina);
                    for (int p = 0; p < pages[k]; ++p)
                        add(page(QStringLiteral("unidade %1 secao %2 pagina %3").arg(u).arg(k).arg(p + 1)));
                    t.tem_secao[u][k + 1] = pages[k] > 0;
                }
                t.pagina_secao[u][8] = qint16(out.num_pagina);
            }
        });
        for (int s = 3; s <= 8; ++s)
            section(s);
        return true;
    }
};

// What the print manager held when it was run.
struct ManagerRun {
    QStringList fila;
    QStringList fila_pag;
    bool timerOn = false;
};

class ViewerTest : public ::testing::Test {
protected:
    ViewerTest()
    {
        store.ctx.home = &home;
        home.chooseForPrinting({258, 1234560});
    }
    ~ViewerTest() override
    {
        if (viewer)
            delete viewer.data();
        testing_support::settle();
    }

    report::frmImpQdx* open(const StubReport& report = {})
    {
        viewer = new report::frmImpQdx(store.ctx);
        viewer->build = [report](report::frmImpQdx& v, report::PageOutput& out) { return report.write(v, out); };
        viewer->runManager = [this](report::frmImpQdxGere& m) {
            ManagerRun run;
            for (int i = 0; i < control<QListWidget>(&m, "fila")->count(); ++i)
                run.fila << control<QListWidget>(&m, "fila")->item(i)->text();
            for (int i = 0; i < control<QListWidget>(&m, "fila_pag")->count(); ++i)
                run.fila_pag << control<QListWidget>(&m, "fila_pag")->item(i)->text();
            run.timerOn = m.tempo_imp->isActive();
            runs << run;
        };
        testing_support::showActive(viewer);
        viewer->activate();
        return viewer;
    }

    // The position in the page list of each queued page.
    QList<int> positions(const ManagerRun& run) const
    {
        QList<int> out;
        for (const QString& path : run.fila)
            out << int(viewer->ord.entries().indexOf(path));
        return out;
    }

    testing_support::TestStore store;
    FakeHome home;
    QPointer<report::frmImpQdx> viewer;
    QList<ManagerRun> runs;
};

// A real click on a check box, on its box rather than the empty room after
// its caption.
inline void tick(QCheckBox* box)
{
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
}

inline QString footer(int n, int count)
{
    return QStringLiteral("&b %1 / %2").arg(n).arg(count) + QString(12, QChar(0x00A0));
}

}  // namespace viewer_test
