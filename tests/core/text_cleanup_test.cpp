/*
 * Pins how typed text is cleaned before use: regional numbers, blanks, boxes laid out by a
 * template, and whole screens of controls. The string helpers take the caller's QString by
 * reference and may change it, so the tests look at the variable as well as the result. The
 * template calls read their pattern from the box's Tag property. The screen calls are tried on a
 * widget with mixed control types, to show which ones they touch.
 */
#include "core/text_cleanup.h"

#include "core/errors.h"
#include "core/text_boxes.h"
#include "platform/masked_edit.h"
#include "support/widgets.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

TEST(LimparNumero, ReadsTheRegionalNumberAndEmptiesALoneComma)
{
    // A comma, with or without blanks around it, is emptied and counts as 0, while " 1.234,5 "
    // gives 1234.5 and keeps its text, blanks included.
    const struct {
        const char* value;
        double number;
        const char* valueAfter;
    } cases[] = {
        {",", 0, ""}, {" , ", 0, ""}, {"", 0, ""}, {"12,5", 12.5, "12,5"}, {" 1.234,5 ", 1234.5, " 1.234,5 "},
    };
    for (const auto& c : cases) {
        QString value = c.value;
        EXPECT_EQ(core::Limpar_Numero(value), c.number) << c.value;
        EXPECT_EQ(value.toStdString(), c.valueAfter);
    }
    // Blanks without a comma are a type mismatch, unlike the empty string, which reads as 0.
    for (const char* notANumber : {"   ", "abc", "1,2,3"}) {
        QString value = notANumber;
        try {
            core::Limpar_Numero(value);
            ADD_FAILURE() << "no error for " << notANumber;
        } catch (const core::ProgramError& e) {
            EXPECT_EQ(e.number(), core::kErrTypeMismatch);
        }
    }
}

TEST(RetirarEspacos, RunsTheCharactersTogetherInTheCallersValueToo)
{
    QString value = " 12 345 678 ";
    EXPECT_EQ(core::Retirar_Espacos(value), "12345678");
    EXPECT_EQ(value, "12345678");
}

TEST(FieldTemplate, FormatsAndUnformatsACnpj)
{
    QLineEdit box;
    box.setProperty("Tag", "@@.@@@.@@@/@@@@-@@");
    // Digits fill the template from the right and the ends are trimmed. The 13 digits of
    // 11.222.333/0001-8 therefore regroup: 18 goes last, then 3000, 233, 122 and a lone 1.
    const struct {
        const char* text;
        const char* formatted;
    } cases[] = {
        {"11222333000181", "11.222.333/0001-81"},
        {"123", ".   .   /   1-23"},  // the literals always show, empty positions are blanks
        {"", ".   .   /    -"},
        // A box edited or loaded in its formatted form is formatted from its digits.
        {"11.222.333/0001-81", "11.222.333/0001-81"},
        {".   .   /   1-23", ".   .   /   1-23"},
        {"11.222.333/0001-8", "1.122.233/3000-18"},
        {"112.22.333/0001-81", "11.222.333/0001-81"},
    };
    for (const auto& c : cases) {
        box.setText(c.text);
        core::Formatar_Mascara(&box);
        EXPECT_EQ(box.text().toStdString(), c.formatted) << c.text;
        EXPECT_EQ(box.maxLength(), 18) << c.text;
    }
    box.setText("11.222.333/0001-81");
    core::Analisar_Mascara(&box);
    EXPECT_EQ(box.text(), "11222333000181");
    // Blanks are not literals; a literal twice in a row loses one per pass.
    box.setProperty("Tag", "@-@");
    // The template holds one dash, so one of the two goes and the blank stays.
    box.setText("1--2 3");
    core::Analisar_Mascara(&box);
    EXPECT_EQ(box.text(), "1-2 3");
}

class ScreenBoxes : public ::testing::Test {
protected:
    template <class W>
    W* add(const QString& name, const QString& text)
    {
        auto* w = new W(&screen);
        w->setObjectName(name);
        if constexpr (std::is_same_v<W, QComboBox>) {
            // setEditText needs a line edit, so the combo is made editable first; the text comes
            // after addItems, which makes the first item current.
            w->setEditable(true);
            w->addItems({"A", "B"});
            w->setEditText(text);
        } else if constexpr (std::is_same_v<W, QPlainTextEdit>) {
            w->setPlainText(text);
        } else {
            w->setText(text);
        }
        return w;
    }

    // Must stay declared before the boxes, because their initializers use it as parent; it also
    // deletes them.
    QWidget screen;
    QLineEdit* txtdNome = add<QLineEdit>("txtdNome", "d'água");
    QPlainTextEdit* txtdCompl = add<QPlainTextEdit>("txtdCompl", "o 'forno'");
    QComboBox* cboTipo = add<QComboBox>("cboTipo", "l'x");
    QComboBox* txtdetapa = add<QComboBox>("txtdetapa", "etapa 'um'");
    platform::MaskedEdit* txtccep = [this] {
        auto* m = new platform::MaskedEdit("#####-###", &screen);
        m->setText("01310100");
        return m;
    }();
};

TEST_F(ScreenBoxes, RetirarCaracterTurnsApostrophesOfTextBoxesOnly)
{
    core::Retirar_Caracter(&screen);
    EXPECT_EQ(txtdNome->text(), "d`água");
    EXPECT_EQ(txtdCompl->toPlainText(), "o `forno`");
    EXPECT_EQ(cboTipo->currentText(), "l'x");
    EXPECT_EQ(txtdetapa->currentText(), "etapa 'um'");
}

TEST_F(ScreenBoxes, LimparTextosLeavesTheStepListAndTheMaskedBoxes)
{
    // cboTipo and txtdetapa are both combo boxes, so the class alone cannot decide which one is
    // cleared.
    core::Limpar_Textos(&screen);
    EXPECT_EQ(txtdNome->text(), "");
    EXPECT_EQ(txtdCompl->toPlainText(), "");
    EXPECT_EQ(cboTipo->currentText(), "");
    EXPECT_EQ(txtdetapa->currentText(), "etapa 'um'");
    EXPECT_EQ(txtccep->text(), "01310-100");
}

TEST_F(ScreenBoxes, WithoutAScreenTheActiveWindowIsCleaned)
{
    // The call below gets no widget, so the screen has to be the active window by then.
    testing_support::showActive(&screen);
    core::Retirar_Caracter();
    EXPECT_EQ(txtdNome->text(), "d`água");
}

}  // namespace
