/*
 * Keeps the purpose check boxes, the objective options and the question with its list consistent
 * when one of them changes. The state lives in the widgets of f and the handlers read it afresh,
 * so ticking one box can untick another. chknovoestbl and chkrefrmmodfc each exclude the other
 * three boxes, while chkamplc and chkequpm may stand together. Choosing an entry in cmbProcsIndstN
 * leads from a single objective to the combined one, and backToLicencaPrevia undoes that.
 */
#include "declaration/purpose_options.h"

#include "declaration/frmObjtv.h"
#include "declaration/option_buttons.h"
#include "declaration/request_rules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace declaration {

using namespace rules;

void PurposeOptions::showQuestion()
{
    f.lblProcsIndst->show();
    f.optProcsIndstS->show();
    f.optProcsIndstN->show();
    f.cmbProcsIndstN->setVisible(f.optProcsIndstN->isChecked());
}

// The answers are kept, unlike in clearQuestion, so showQuestion can bring them back.
void PurposeOptions::hideQuestion()
{
    for (QWidget* w : std::initializer_list<QWidget*>{f.lblProcsIndst, f.optProcsIndstS, f.optProcsIndstN,
                                                      f.cmbProcsIndstN})
        w->hide();
}

void PurposeOptions::clearQuestion()
{
    f.lblProcsIndst->hide();
    f.optProcsIndstS->hide();
    deselect(f.optProcsIndstS);
    f.optProcsIndstN->hide();
    deselect(f.optProcsIndstN);
    f.cmbProcsIndstN->hide();
    f.cmbProcsIndstN->setCurrentIndex(-1);
}

void PurposeOptions::backToLicencaPrevia()
{
    // The combined option is switched off and the single ones enabled before kLP is selected, the
    // reverse of cmbProcsIndstN_Click.
    deselect(f.optobjto[kLPLI]);
    f.optobjto[kLPLI]->setEnabled(false);
    f.optobjto[kLP]->setEnabled(true);
    f.optobjto[kLI]->setEnabled(true);
    select(f.optobjto[kLP]);
}

bool PurposeOptions::ampliacaoAlone() const
{
    return f.chkamplc->isChecked() && !f.chknovoestbl->isChecked() && !f.chkrefrmmodfc->isChecked() &&
           !f.chkequpm->isChecked();
}

void PurposeOptions::registrationNumberRule()
{
    const int objective = f.selectedObjective();
    // With chknovoestbl ticked, kLP and kLPLI lock the number fields, while kLI leaves them open.
    const bool noNumber = f.chknovoestbl->isChecked() && (objective == kLP || objective == kLPLI);
    f.frameCadastro->setEnabled(!noNumber);
    f.txtnmuncp->setEnabled(!noNumber);
    f.txtnseqnc->setEnabled(!noNumber);
    // A stored company keeps its number.
    if (noNumber && !f.txtnmuncp->isReadOnly()) {
        f.txtnmuncp->clear();
        f.txtnseqnc->clear();
    }
}

void PurposeOptions::chknovoestbl_Click()
{
    const bool checked = f.chknovoestbl->isChecked();
    f.lblEdifcExist->setVisible(checked);
    f.optEdifcExistS->setVisible(checked);
    f.optEdifcExistN->setVisible(checked);
    if (!checked) {
        deselect(f.optEdifcExistS);
        deselect(f.optEdifcExistN);
    }
    if (checked && f.chkamplc->isChecked()) {
        hideQuestion();
        f.chkamplc->setChecked(false);
    }
    if (checked && f.chkequpm->isChecked())
        f.chkequpm->setChecked(false);
    if (checked && f.chkrefrmmodfc->isChecked())
        f.chkrefrmmodfc->setChecked(false);
    // False while chknovoestbl is ticked, so the question returns here when that box is unticked
    // and chkamplc is the one left.
    if (ampliacaoAlone())
        showQuestion();
    registrationNumberRule();
}

void PurposeOptions::chkamplc_Click()
{
    // Unticking chkamplc gives up the combined objective, unless sPreviConcm is filled.
    if (f.sPreviConcm.isEmpty() && !f.chkamplc->isChecked() && f.optobjto[kLPLI]->isChecked())
        backToLicencaPrevia();
    // Also reached when chkamplc is unticked beside chkequpm or chkrefrmmodfc. With chkequpm and
    // chkamplc both ticked, both stay so, and just the question and its answers are cleared.
    if ((f.chknovoestbl->isChecked() && f.chkamplc->isChecked()) || f.chkequpm->isChecked() ||
        f.chkrefrmmodfc->isChecked()) {
        clearQuestion();
        if (f.chknovoestbl->isChecked() && f.chkamplc->isChecked())
            f.chknovoestbl->setChecked(false);
        if (f.chkrefrmmodfc->isChecked() && f.chkamplc->isChecked())
            f.chkrefrmmodfc->setChecked(false);
        return;
    }
    const bool checked = f.chkamplc->isChecked();
    f.lblProcsIndst->setVisible(checked);
    f.optProcsIndstS->setVisible(checked);
    f.optProcsIndstN->setVisible(checked);
    if (!checked) {
        deselect(f.optProcsIndstS);
        deselect(f.optProcsIndstN);
    }
    if (f.optProcsIndstN->isChecked()) {
        // isVisibleTo asks whether the option would show if framefinld did, so it works before the
        // screen is displayed, when isVisible would be false.
        f.cmbProcsIndstN->setVisible(f.optProcsIndstN->isVisibleTo(f.framefinld));
    } else {
        f.cmbProcsIndstN->hide();
        f.cmbProcsIndstN->setCurrentIndex(-1);
    }
}

// chkamplc is left alone here: when chkequpm is unticked and chkamplc remains, the question comes
// back.
void PurposeOptions::chkequpm_Click()
{
    if (f.chkequpm->isChecked() && f.chkrefrmmodfc->isChecked())
        f.chkrefrmmodfc->setChecked(false);
    if (f.chkequpm->isChecked() && f.chknovoestbl->isChecked())
        f.chknovoestbl->setChecked(false);
    if (ampliacaoAlone())
        showQuestion();
}

void PurposeOptions::chkrefrmmodfc_Click()
{
    if (f.chkrefrmmodfc->isChecked() && f.chkamplc->isChecked()) {
        hideQuestion();
        f.chkamplc->setChecked(false);
    }
    if (f.chkrefrmmodfc->isChecked() && f.chknovoestbl->isChecked())
        f.chknovoestbl->setChecked(false);
    if (f.chkrefrmmodfc->isChecked() && f.chkequpm->isChecked())
        f.chkequpm->setChecked(false);
    if (ampliacaoAlone())
        showQuestion();
}

void PurposeOptions::optProcsIndstN_Click()
{
    f.cmbProcsIndstN->setVisible(f.optProcsIndstN->isChecked());
}

void PurposeOptions::optProcsIndstS_Click()
{
    f.cmbProcsIndstN->setVisible(!f.optProcsIndstS->isChecked());
    if (!f.optProcsIndstS->isChecked())
        return;
    // This answer drops the list entry and, unless sPreviConcm is filled, the combined objective
    // as well.
    f.cmbProcsIndstN->setCurrentIndex(-1);
    if (f.sPreviConcm.isEmpty() && f.optobjto[kLPLI]->isChecked())
        backToLicencaPrevia();
}

void PurposeOptions::cmbProcsIndstN_Click()
{
    // Clearing the list sets index -1, which must not force the combined objective.
    if (f.cmbProcsIndstN->currentIndex() < 0)
        return;
    // A company situation is only licensed with both licences at once.
    const int objective = f.selectedObjective();
    if (objective == kLP || objective == kLI) {
        // kLPLI is enabled and selected before the other two are disabled, so the selection has
        // already moved off them. Starting from kLP, kLPLI ends as the one of the three that is
        // enabled and selected.
        f.optobjto[kLPLI]->setEnabled(true);
        select(f.optobjto[kLPLI]);
        f.optobjto[kLP]->setEnabled(false);
        f.optobjto[kLI]->setEnabled(false);
    } else {
        // The selected objective stays as it is; what changes is which options can be picked next.
        f.optobjto[kLP]->setEnabled(false);
        f.optobjto[kLI]->setEnabled(false);
        f.optobjto[kLPLI]->setEnabled(true);
    }
}

// Resets the values without showing or hiding controls itself; cmbProcsIndstN_Click ignores the
// index -1 set at the end.
void PurposeOptions::clearAll()
{
    f.chknovoestbl->setChecked(false);
    f.chkamplc->setChecked(false);
    f.chkequpm->setChecked(false);
    f.chkrefrmmodfc->setChecked(false);
    for (QRadioButton* o : {f.optEdifcExistS, f.optEdifcExistN, f.optProcsIndstS, f.optProcsIndstN})
        deselect(o);
    f.cmbProcsIndstN->setCurrentIndex(-1);
}

}  // namespace declaration
