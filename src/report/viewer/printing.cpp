// Printing from the viewer: every page goes into the print manager's queue
// with its footer, and the manager prints the queue.
#include "report/viewer/frmImpQdx.h"

#include "report/engine/page_setup.h"
#include "report/viewer/frmImpQdxGere.h"
#include "report/viewer/page_print.h"
#include "report/viewer/viewer_rules.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

namespace report {

namespace rules = viewer_rules;

// Creates the manager on first use. The print commands delete it after the run, which empties
// gere, so the next print starts with a new manager and an empty queue.
frmImpQdxGere& frmImpQdx::gerenciador()
{
    if (!gere)
        gere = new frmImpQdxGere(ctx, this);
    return *gere;
}

void frmImpQdx::coloca_pagina(int n)
{
    gerenciador().fila_pag->addItem(rules::rodape(n, npag->text()));
}

// Adds one entry to each list: row i of fila_pag is the footer of row i of fila, so the two must
// always grow together. n is the page's position in ord, counted from 0.
void frmImpQdx::imprime_pag(int n)
{
    coloca_pagina(n);
    gerenciador().fila->addItem(ord.List(n));
}

// Queues the ticked sections of one unit. The boxes must already fit that unit, because a disabled
// box is how a section it lacks gets skipped.
void frmImpQdx::IMPRIME_UND(const QString& unidade)
{
    const qint64 u = rules::unitOf(unidade);
    // Only units the report has pages for.
    if (u < 0 || u >= SectionTables::kUnits)
        return;
    const SectionTables& t = secoes();
    for (int k = 0; k < 8; ++k) {
        QCheckBox* box = ck[rules::kFirstUnitSection + k];
        if (!box->isChecked() || !box->isEnabled())
            continue;
        // A section runs up to where the next one starts: starts of 12 and 15 queue pages 12, 13
        // and 14, and equal starts queue none. Both ends are held within the page list.
        const int end = std::min<int>(t.pagina_secao[u][k + 1], ord.ListCount());
        for (int p = std::max<int>(t.pagina_secao[u][k], 0); p < end; ++p)
            imprime_pag(p);
    }
}

void frmImpQdx::Command1_Click()
{
    if (ask(QStringLiteral("Deseja imprimir ?"), platform::Icon::None, std::nullopt, QString())) {
        imprime_pag(ord.ListIndex());
        QApplication::processEvents();
        frmImpQdxGere& manager = gerenciador();
        // Started before the window runs, since it is this timer that takes the queue forward.
        manager.tempo_imp->start();
        runManager(manager);
        delete gere.data();
        QApplication::processEvents();
    }
    timer_vtmp->start();
}

// Copies are queued one whole set after another, so they come out collated: cover, declarations,
// units, then the same again. A copies text that is no number counts as 0 and queues nothing.
void frmImpQdx::Command3_Click()
{
    const int copies = txtnvia->currentText().toInt();
    const QList<qint64> units = listedUnits();
    for (int copy = 0; copy < copies; ++copy) {
        if (ccapin->isChecked())
            imprime_pag(0);
        for (int s = 0; s <= 8; ++s) {
            if (!ck[s]->isChecked())
                continue;
            const auto [first, end] = rules::declarationRange(secoes(), s, units, ord.ListCount());
            for (int p = first; p < end; ++p)
                imprime_pag(p);
        }
        if (cmbunidade->currentText() != rules::kTodasUnidades) {
            IMPRIME_UND(cmbunidade->currentText());
        } else {
            // Tells cmbunidade_Click to keep the user's ticks while the walk moves from unit to
            // unit.
            percorrendo_unidades = 1;
            for (int j = 0; j <= cmbunidade->count() - 2; ++j) {
                escolhe_unidade(j);
                IMPRIME_UND(cmbunidade->itemText(j));
            }
            // The last entry is left out of the walk and chosen again after it: with four entries,
            // 0 to 2 are printed and 3 is put back. The next copy needs this, as it tests the
            // current text again.
            escolhe_unidade(cmbunidade->count() - 1);
            percorrendo_unidades = 0;
        }
    }
    frmImpQdxGere& manager = gerenciador();
    manager.tempo_imp->start();
    runManager(manager);
    delete gere.data();
}

void frmImpQdx::Command4_Click()
{
    if (fr->isVisible()) {
        fr->hide();
    } else {
        Form_Resize();
        fr->show();
        fr->raise();
    }
}

void frmImpQdx::Carrega_conf_pag()
{
    // The order left, right, top, bottom is the one loadMarginBoxes fills by.
    page_print::loadMarginBoxes({txtbesquerda, txtbdireita, txtbtopo, txtbbaixo},
                                {txtbesquerda2, txtbdireita2, txtbtopo2, txtbbaixo2});
}

void frmImpQdx::timer_vtmp_Timer()
{
    // The manager has put the user's page setup back when its run ended, and
    // nothing was read here before the print: there is nothing to restore.
    timer_vtmp->stop();
}

}  // namespace report
