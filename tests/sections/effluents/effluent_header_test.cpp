/*
 * Checks how an effluent's header is read from the database, turned into display text and put into
 * line edits. The reading test and the box test both start from a fresh store filled with the full
 * declaration fixture and look up effluent 100202/1. The box test then builds the widgets, fills
 * them from that header and compares each one with the matching header field. Building has to come
 * before filling, because filling works on boxes that already exist in the frame.
 */
#include "sections/effluents/effluent_header.h"
#include "sections/effluents/edit_task.h"
#include "sections/effluents/screen_parts.h"
#include "support/fixtures.h"
#include "support/test_store.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using effluents::EffluentKey;

TEST(EffluentHeader, ReadsTheEffluentAsTheBoxesShowIt)
{
    testing_support::TestStore store;
    const auto key = testing_support::fullDeclarationWithEverySection(store.db());
    const auto h = effluents::readHeader(store.db(), key, 1, EffluentKey{100202, 1});
    ASSERT_TRUE(h);
    EXPECT_EQ(h->txtimetdovazao, "L");
    EXPECT_EQ(h->txtnperdclancmdia, "02/030");
    EXPECT_EQ(h->txtqdescthora, "1,5");
    EXPECT_EQ(h->txtddispsfinalcompm, QStringLiteral("RIBEIRÃO DAS ANHUMAS"));
    EXPECT_EQ(h->txtqvazaorecrc, "0,4");
    EXPECT_EQ(h->txtq710, "");
    EXPECT_EQ(h->txtqexpntq710, "");
    EXPECT_EQ(h->txtnprocs, "100202");
    EXPECT_EQ(h->txtnProcsIdent, "1");
    EXPECT_FALSE(h->txtdProcs.isEmpty());
    EXPECT_EQ(h->txtqVazao, "12,5");
    EXPECT_EQ(h->txtqdesct, "6");
    EXPECT_EQ(h->txtndispsfinal, "831");
    EXPECT_FALSE(h->txtddispsresmdfinal.isEmpty());

    // The lookup needs an exact match: changing only the third argument, or only the second half
    // of the effluent key, gives an empty result instead of a neighbouring effluent.
    EXPECT_FALSE(effluents::readHeader(store.db(), key, 2, EffluentKey{100202, 1}));
    EXPECT_FALSE(effluents::readHeader(store.db(), key, 1, EffluentKey{100202, 2}));
}

TEST(EffluentHeader, NullAndZeroShowEmpty)
{
    // A null variant, an integer zero and a floating zero all become empty text, while 2.5 becomes
    // "2,5" with a decimal comma.
    EXPECT_EQ(effluents::Trata_Nulo(QVariant()), "");
    EXPECT_EQ(effluents::Trata_Nulo(0), "");
    EXPECT_EQ(effluents::Trata_Nulo(0.0), "");
    EXPECT_EQ(effluents::Trata_Nulo(2.5), "2,5");
    EXPECT_EQ(effluents::Trata_Nulo(QStringLiteral("E")), "E");
}

// The boxes an editor builds carry the names the header fills, each member
// the box of its own name, shown only or editable as the editor asks.
TEST(EffluentBoxes, EachMemberIsTheBoxTheHeaderFillsByItsName)
{
    testing_support::TestStore store;
    const auto key = testing_support::fullDeclarationWithEverySection(store.db());
    const auto h = effluents::readHeader(store.db(), key, 1, EffluentKey{100202, 1});
    ASSERT_TRUE(h);
    struct Boxes {
        QLineEdit *txtnprocs, *txtdProcs, *txtnProcsIdent, *txtqVazao, *txtimetdovazao, *txtnperdclancmdia,
            *txtqdesct, *txtqdescthora, *txtqvazaorecrc, *txtqvazaolancm, *txtndispsfinal, *txtddispsresmdfinal,
            *txtddispsfinalcompm;
    };
    for (const bool displayOnly : {false, true}) {
        // A new frame for each pass takes its child widgets with it when destroyed, so the label
        // count below starts from zero both times.
        QWidget frame;
        // Value-initialised to null pointers, so a member the builder leaves unset stops at the
        // ASSERT_TRUE below instead of being dereferenced.
        Boxes b{};
        effluents::EffluentBoxPlaces places{{}, 300, displayOnly};
        for (int i = 0; i < effluents::kEffluentBoxes; ++i)
            places.boxes[i] = {i == 11 ? "" : "Caption", 100 * i, 600, 90};
        effluents::buildEffluentBoxes(&frame, effluents::effluentBoxesOf(&b), places);
        // The filler receives the frame but not b, so reading the text back through b shows that
        // pointer and filled box are the same widget.
        effluents::fillHeader(&frame, *h);

        // Copies the pointers out of b, so it must come after the build; any earlier they would be
        // null.
        const std::pair<QLineEdit*, QString> expected[] = {
            {b.txtnprocs, h->txtnprocs},
            {b.txtdProcs, h->txtdProcs},
            {b.txtnProcsIdent, h->txtnProcsIdent},
            {b.txtqVazao, h->txtqVazao},
            {b.txtimetdovazao, h->txtimetdovazao},
            {b.txtnperdclancmdia, h->txtnperdclancmdia},
            {b.txtqdesct, h->txtqdesct},
            {b.txtqdescthora, h->txtqdescthora},
            {b.txtqvazaorecrc, h->txtqvazaorecrc},
            {b.txtqvazaolancm, h->txtqvazaolancm},
            {b.txtndispsfinal, h->txtndispsfinal},
            {b.txtddispsresmdfinal, h->txtddispsresmdfinal},
            {b.txtddispsfinalcompm, h->txtddispsfinalcompm},
        };
        for (const auto& [box, text] : expected) {
            ASSERT_TRUE(box);
            EXPECT_EQ(box->text(), text) << box->objectName().toStdString();
            EXPECT_EQ(box->isReadOnly(), displayOnly);
        }
        // Only index 11 was given an empty caption, hence one label fewer than boxes.
        EXPECT_EQ(frame.findChildren<QLabel*>().size(), effluents::kEffluentBoxes - 1) << "an empty caption makes none";
        EXPECT_GT(b.txtdProcs->y(), frame.findChildren<QLabel*>().first()->y());
    }
}

}  // namespace
