// The options panel: what is printed, the unit chosen, and its dragging.
#include "report/viewer/frmImpQdx.h"

#include "platform/browser.h"
#include "platform/events.h"
#include "platform/form.h"
#include "report/viewer/viewer_rules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRubberBand>

namespace report {

namespace form = platform::form;
namespace rules = viewer_rules;

namespace {

// Rows step by 300 while a box is 255 high, which leaves a gap of 45 between neighbours.
constexpr int kRow = 300;
constexpr int kViewLeft = 4500;
constexpr int kViewWidth = 1050;

}  // namespace

// Creates every control of the panel first and connects the handlers last, so none of them runs
// while ck and bver are still partly filled. Nothing is ticked or disabled here: mont_ind and
// cmbunidade_Click do that from the section tables.
void frmImpQdx::buildOptions()
{
    fr = form::frame(this, "fr", QStringLiteral("Opções de Impressão"), 3150, 600, 5700, 7170);
    fr->setAutoFillBackground(true);
    fr->setMouseTracking(true);

    chtodos = form::make<QCheckBox>(fr, "chtodos", 120, 300, 1200, 255, QStringLiteral("Todos"));
    Label1 = form::label(fr, "Label1", QStringLiteral("N° de Vias:"), 2850, 330, 1050, 255);
    txtnvia = form::make<QComboBox>(fr, "txtnvia", 3960, 285, 735, 315);
    Label1->setBuddy(txtnvia);

    ccapin = form::make<QCheckBox>(fr, "ccapin", 120, 660, 3600, 255, QStringLiteral("Capa"));
    bverindice = form::button(fr, "bverindice", QStringLiteral("Visualizar"), kViewLeft, 645, kViewWidth, 285);
    // Every row's button reads "Visualizar": a screen reader tells them
    // apart by the box beside it.
    bverindice->setAccessibleName(QStringLiteral("Visualizar ") + ccapin->text());

    const QStringList& captions = rules::sectionCaptions();
    // One row: i is at once the position in ck and bver, the caption's position and the "Index"
    // property, so the three must stay in step. The box ends 120 short of the button whatever its
    // indent: from 120 it is 4260 wide, from 600 it is 3780, and both end at 4380. The button is
    // 30 taller than the box, hence top - 15 to centre it.
    auto section = [&](int i, int left, int top) {
        const QByteArray name = "ck" + QByteArray::number(i);
        ck[i] = form::make<QCheckBox>(fr, name.constData(), left, top, kViewLeft - left - 120, 255, captions.at(i));
        ck[i]->setProperty("Index", i);
        const QByteArray view = "bver" + QByteArray::number(i);
        bver[i] = form::button(fr, view.constData(), QStringLiteral("Visualizar"), kViewLeft, top - 15, kViewWidth,
                               285);
        bver[i]->setAccessibleName(QStringLiteral("Visualizar ") + ck[i]->text());
    };
    // top runs down the whole panel: sections 0 to 2 at 960, 1260 and 1560, the unit box at 1890,
    // the eight unit sections from 2250, sections 3 to 8 from 4710 and the buttons at 6600. Those
    // end at 7005, inside the frame's 7170, so an added row needs a taller frame.
    int top = 960;
    for (int i = 0; i <= 2; ++i, top += kRow)
        section(i, 120, top);

    top += 30;
    Label3 = form::label(fr, "Label3", QStringLiteral("Unidade:"), 120, top + 30, 900, 255);
    cmbunidade = form::make<QComboBox>(fr, "cmbunidade", 1080, top, 2100, 315);
    Label3->setBuddy(cmbunidade);
    top += 360;
    // The rows the chosen unit governs, numbered 1 to 8 on screen and indented under the unit box.
    // Their labels are named Label4 to Label11.
    for (int k = 0; k < 8; ++k, top += kRow) {
        const QByteArray name = "Label" + QByteArray::number(4 + k);
        digito[k] = form::label(fr, name.constData(), QString::number(k + 1), 360, top, 210, 255);
        section(rules::kFirstUnitSection + k, 600, top);
    }
    top += 60;
    for (int i = 3; i <= 8; ++i, top += kRow)
        section(i, 120, top);

    top += 90;
    Command3 = form::button(fr, "Command3", QStringLiteral("&Imprimir "), 120, top, 1650, 405);
    birpara = form::button(fr, "birpara", QStringLiteral("Ir para &Página..."), 1905, top, 1800, 405);
    cmdfechar = form::button(fr, "cmdfechar", QStringLiteral("Fechar (Esc)"), 3840, top, 1710, 405);

    // Hidden labels that hold, as text, the point where the panel was grabbed. connectDragging
    // writes and reads them.
    lx = form::label(this, "lx", QStringLiteral("0"), 0, 0, 600, 255);
    ly = form::label(this, "ly", QStringLiteral("0"), 0, 0, 600, 255);
    lx->hide();
    ly->hide();

    onToggle(chtodos, [this] { chtodos_Click(); });
    onToggle(ccapin, [this] { ccapin_Click(); });
    for (int i = 0; i < rules::kSections; ++i) {
        onToggle(ck[i], [this, i] { ck_Click(i); });
        onClick(bver[i], [this, i] { bver_Click(i); });
    }
    onClick(bverindice, &frmImpQdx::bverindice_Click);
    connect(cmbunidade, &QComboBox::currentIndexChanged, this, [this] { core::handled(ctx, [this] { cmbunidade_Click(); }); });
    onClick(Command3, &frmImpQdx::Command3_Click);
    onClick(birpara, &frmImpQdx::birpara_Click);
    onClick(cmdfechar, &frmImpQdx::cmdfechar_Click);

    // A child of the window like fr, so fr's geometry can be given to it unchanged.
    contorno = new QRubberBand(QRubberBand::Rectangle, this);
    contorno->setObjectName(QStringLiteral("contorno"));
}

// Sets the opening ticks from row 0 of the section tables. A section below 8 without pages is
// unticked and disabled together with its view button.
void frmImpQdx::mont_ind()
{
    const SectionTables& t = secoes();
    // Held at 1 while the boxes change: otherwise the click handlers would answer each setChecked
    // as if the user had made it.
    atualizando_opcoes = 1;
    ccapin->setChecked(true);
    for (int i = 0; i < rules::kSections; ++i) {
        if (t.tem_secao[0][i]) {
            ck[i]->setChecked(true);
        } else if (i < 8) {
            bver[i]->setEnabled(false);
            ck[i]->setEnabled(false);
            ck[i]->setChecked(false);
        }
        // The unit sections start ticked whatever row 0 holds; cmbunidade_Click then settles them
        // for the unit chosen.
        if (i > 8)
            ck[i]->setChecked(true);
    }
    chtodos->setChecked(true);
    atualizando_opcoes = 0;
}

// Tells whether at least one listed unit has the section. Unit sections start at 9 and table slots
// at 1, so section 11 looks in slot 3. Sections up to 8 give false, and units outside the table
// are passed over.
bool frmImpQdx::verifica_se_a(int secao)
{
    const int slot = secao - 8;
    if (slot < 1 || slot >= SectionTables::kSlots)
        return false;
    for (qint64 u : listedUnits())
        if (u >= 1 && u < SectionTables::kUnits && secoes().tem_secao[u][slot])
            return true;
    return false;
}

void frmImpQdx::cmbunidade_Click()
{
    if (atualizando_opcoes == 1)
        return;
    atualizando_opcoes = 1;
    const SectionTables& t = secoes();
    if (cmbunidade->currentText() == rules::kTodasUnidades) {
        // With all units chosen, a section can be ticked if one unit or more has it, but it cannot
        // be viewed, since no single unit is chosen. A box that stays available keeps its tick as
        // it was.
        for (int j = rules::kFirstUnitSection; j < rules::kSections; ++j) {
            if (verifica_se_a(j)) {
                ck[j]->setEnabled(true);
            } else {
                ck[j]->setEnabled(false);
                ck[j]->setChecked(false);
            }
            bver[j]->setEnabled(false);
        }
    } else {
        const qint64 u = rules::unitOf(cmbunidade->currentText());
        for (int k = 1; k <= 8; ++k) {
            const int j = k + 8;
            if (u == 0) {
                ck[j]->setChecked(false);
                bver[j]->setEnabled(false);
            } else if (u < SectionTables::kUnits && t.tem_secao[u][k]) {
                ck[j]->setEnabled(true);
                // The walk of every unit prints what the user ticked.
                if (percorrendo_unidades != 1)
                    ck[j]->setChecked(true);
                bver[j]->setEnabled(true);
            } else {
                // During the walk a section this unit lacks is disabled but keeps its tick.
                // IMPRIME_UND skips disabled boxes, so a section missing from one unit still
                // prints for the next unit that has it.
                if (percorrendo_unidades != 1)
                    ck[j]->setChecked(false);
                ck[j]->setEnabled(false);
                bver[j]->setEnabled(false);
            }
        }
    }
    atualizando_opcoes = 0;
}

// The combo box signals only a change of index, so choosing the current one again must call the
// handler directly. Either way the boxes fit the unit by the time this returns, which IMPRIME_UND
// relies on.
void frmImpQdx::escolhe_unidade(int index)
{
    if (cmbunidade->currentIndex() == index)
        cmbunidade_Click();
    else
        cmbunidade->setCurrentIndex(index);
}

void frmImpQdx::chtodos_Click()
{
    if (atualizando_opcoes == 1)
        return;
    atualizando_opcoes = 1;
    const bool on = chtodos->isChecked();
    ccapin->setChecked(on);
    for (QCheckBox* box : ck)
        if (box->isEnabled())
            box->setChecked(on);
    atualizando_opcoes = 0;
}

void frmImpQdx::ccapin_Click()
{
    if (atualizando_opcoes != 0)
        return;
    if (chtodos->isChecked()) {
        atualizando_opcoes = 1;
        chtodos->setChecked(false);
        atualizando_opcoes = 0;
    }
}

void frmImpQdx::ck_Click(int)
{
    ccapin_Click();
}

// Drags the panel by its background: the press shows an outline, moves shift only the outline, and
// the release moves the panel itself.
void frmImpQdx::connectDragging()
{
    platform::onEvent(fr, {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease},
                      [this](QEvent* e) {
                          auto* m = static_cast<QMouseEvent*>(e);
                          const QPoint at = m->position().toPoint();
                          auto grab = [&] {
                              lx->setText(QString::number(at.x() * form::kTwipsPerPixel));
                              ly->setText(QString::number(at.y() * form::kTwipsPerPixel));
                          };
                          // Read before the event is handled, so at the release it is still the
                          // point of the press, in the panel's pixels.
                          const QPoint grabbed(lx->text().toInt() / form::kTwipsPerPixel,
                                               ly->text().toInt() / form::kTwipsPerPixel);
                          const QPoint inWindow = mapFromGlobal(m->globalPosition().toPoint());
                          if (e->type() == QEvent::MouseButtonPress) {
                              if (m->button() != Qt::LeftButton)
                                  return false;
                              grab();
                              arrastando = true;
                              contorno->setGeometry(fr->geometry());
                              contorno->show();
                              contorno->raise();
                              return true;
                          }
                          if (e->type() == QEvent::MouseMove) {
                              if (!arrastando) {
                                  grab();
                                  return false;
                              }
                              // Keeps the grabbed point under the cursor: grabbed at (50, 20) with
                              // the cursor at (400, 300) in the window, the outline goes to (350,
                              // 280).
                              contorno->move(inWindow - QPoint(lx->text().toInt() / form::kTwipsPerPixel,
                                                               ly->text().toInt() / form::kTwipsPerPixel));
                              return true;
                          }
                          // Releasing another button does not end a drag; only the left one does.
                          if (!arrastando || m->button() != Qt::LeftButton)
                              return false;
                          arrastando = false;
                          contorno->hide();
                          QWidget* target = childAt(inWindow);
                          // Dropped on its own background, the panel moves by the distance
                          // dragged: grabbed at x 50 and released at x 80, it goes 30 to the
                          // right. childAt gives the innermost widget, so a drop on one of the
                          // panel's controls leaves it in place.
                          if (target == fr) {
                              const QPoint p = fr->mapFrom(this, inWindow);
                              fr->move(fr->pos() + p - grabbed);
                          } else if (target && (target == web || web->isAncestorOf(target))) {
                              const QPoint p = web->mapFrom(this, inWindow);
                              fr->move(p - grabbed);
                          }
                          return true;
                      });
}

}  // namespace report
