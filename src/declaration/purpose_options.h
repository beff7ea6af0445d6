#pragma once

namespace declaration {

class frmObjtv;

// The rules of the request's "Finalidade": the purposes exclude one another
// as the licensing agency allows them to be combined, the building and
// expansion questions follow them, and a company situation narrows the
// objectives to "Licença Prévia e Instalação". A rule that changes a box runs
// that box's own rules at once, through the box's signal.
class PurposeOptions {
public:
    explicit PurposeOptions(frmObjtv& screen) : f(screen) {}

    void chknovoestbl_Click();
    void chkamplc_Click();
    void chkequpm_Click();
    void chkrefrmmodfc_Click();
    void optProcsIndstS_Click();
    void optProcsIndstN_Click();
    void cmbProcsIndstN_Click();

    // The renewal asks for no purpose: everything is cleared.
    void clearAll();
    // A new establishment asking for a preliminary licence has no number yet.
    void registrationNumberRule();

private:
    void showQuestion();
    void hideQuestion();
    void clearQuestion();
    void backToLicencaPrevia();
    bool ampliacaoAlone() const;

    frmObjtv& f;
};

}  // namespace declaration
