/*
 * Declares the level that edits one pollutant of a source, on top of the draft handling in
 * DraftLevel. The owner calls build before connect; load, prepare and save then take include to
 * tell a new pollutant from a stored one.
 */
#pragma once

#include "sections/air_sources/air_edit_rules.h"
#include "sections/air_sources/air_level.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace air_sources {

// The potential emission level: a pollutant of the dictionary, its
// concentration and emission rate in their fixed units, and how both were
// obtained.
class PollutantLevel : public DraftLevel<edit_rules::PollutantDraft> {
public:
    explicit PollutantLevel(frmfontepolucatmsf& screen);

    void build();
    void connect();

    void load(bool include) override;
    bool prepare(const EditTask& task, bool include) override;
    void save(bool include) override;

private:
    void widenMethods(bool wide);
    // Acts only while including, and refuses a pollutant the source already has.
    void choosePollutant();
    void Incluir_Polnt();
    void Alterar_Polnt();
    void resetPollutant();
    // False when the row isn't found, which makes prepare fail too.
    bool Exibir_Polnt(const EditTask& task);
    void showFrame();

    // The widget pointers are null until build has run.
    QGroupBox* fraEmissPotnc = nullptr;
    QLineEdit* txtcPolnt = nullptr;
    QLineEdit* txtdsigla = nullptr;
    QLineEdit* txtnconcn = nullptr;
    QLabel* Label26 = nullptr;
    QLineEdit* txtnSiglaPolnt = nullptr;
    QComboBox* txtdFormaObtnc = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* txtnEmiss = nullptr;
    QLabel* Label24 = nullptr;
    QLineEdit* txtnSiglaEmiss = nullptr;
    QComboBox* txtdFormaObtncEmiss = nullptr;
    QGroupBox* fralstPolnt = nullptr;
    QLineEdit* txtdPolntConsl = nullptr;
    QListWidget* lstdPolnt = nullptr;
};

}  // namespace air_sources
