/*
 * Checks that values pass between the program and the registry in the exact form other programs
 * store them. Values go in through one route and are checked through the other: the functions
 * under test write and the raw bytes are compared, or raw bytes are planted and the functions read
 * them. The tests work under one key, which has to exist first, since a write to a key that cannot
 * be opened is silently dropped.
 */
#include "report/engine/registry_access.h"

#include "core/errors.h"

#include <gtest/gtest.h>

namespace Registry = platform::Registry;
using namespace core;

namespace {

const QString kKey = QStringLiteral("Software\\Tavolim\\PageSetup");

class RegistryValues : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Registry::createKey(HKEY_CURRENT_USER, kKey)); }

    // Gives a marker for an absent value, so that it cannot be mistaken for a value stored with no
    // bytes.
    QByteArray stored(const QString& name)
    {
        const auto v = Registry::read("HKEY_CURRENT_USER", kKey, name);
        return v ? v->data : QByteArray("<missing>");
    }
};

TEST_F(RegistryValues, ATextReadAndWrittenBackKeepsItsBytes)
{
    // As another program stores it: with its closing NUL.
    const QByteArray bytes("&w&bP\xe1gina &p de &P\0", 20);
    // The length of 20 is spelled out so that the closing NUL counts: 19 characters and the NUL.
    // Byte E1 is á in Latin-1, so the text also shows that one byte stays one character.
    Registry::write("HKEY_CURRENT_USER", kKey, "header", {REG_SZ, bytes});

    const QVariant value = Ler_ChaveReg(HKEY_CURRENT_USER, kKey, "header");
    EXPECT_EQ(value.toString(), QString::fromLatin1(bytes));
    EXPECT_EQ(value.toString().size(), 20);
    Gravar_ChaveReg(HKEY_CURRENT_USER, kKey, "header", value, REG_SZ);
    EXPECT_EQ(stored("header"), bytes);
}

TEST_F(RegistryValues, TextsAreWrittenWithoutAClosingNul)
{
    Gravar_ChaveReg(HKEY_CURRENT_USER, kKey, "margin_top", "0.75", REG_SZ);
    EXPECT_EQ(stored("margin_top"), QByteArray("0.75"));
    Gravar_ChaveReg(HKEY_CURRENT_USER, kKey, "footer", "", REG_SZ);
    // Size 0 means the value exists and is empty; a missing one would give the 9 bytes of the
    // marker.
    EXPECT_EQ(stored("footer").size(), 0);
    EXPECT_EQ(Ler_ChaveReg(HKEY_CURRENT_USER, kKey, "footer").toString(), "");
}

TEST_F(RegistryValues, NumbersAreThirtyTwoBits)
{
    Gravar_ChaveReg(HKEY_CURRENT_USER, kKey, "Shrink_To_Fit", 1, REG_DWORD);
    // The low byte comes first. The length is given because the literal would otherwise end at its
    // first NUL.
    EXPECT_EQ(stored("Shrink_To_Fit"), QByteArray("\x01\0\0\0", 4));
    EXPECT_EQ(Ler_ChaveReg(HKEY_CURRENT_USER, kKey, "Shrink_To_Fit").toInt(), 1);
    // Three refusals: a text that is no number, a number above the signed 32-bit limit of
    // 2147483647, and a value that holds nothing at all.
    EXPECT_THROW(Gravar_ChaveReg(HKEY_CURRENT_USER, kKey, "x", "abc", REG_DWORD), ProgramError);
    EXPECT_THROW(Gravar_ChaveReg(HKEY_CURRENT_USER, kKey, "x", 3e9, REG_DWORD), ProgramError);
    EXPECT_THROW(Gravar_ChaveReg(HKEY_CURRENT_USER, kKey, "x", QVariant(), REG_SZ), ProgramError);
}

TEST_F(RegistryValues, WhatCannotBeReadIsEmptyAndUnchanged)
{
    EXPECT_FALSE(Ler_ChaveReg(HKEY_CURRENT_USER, kKey, "missing").isValid());
    EXPECT_FALSE(Ler_ChaveReg(HKEY_CURRENT_USER, "Software\\Nowhere", "header").isValid());

    qint32 key = 0;
    ASSERT_EQ(Registry::openKey(HKEY_CURRENT_USER, kKey, 0x3F, key), 0);
    // A known starting text, so that a failed read that touched its output would show. A missing
    // value and one of an unsupported type also give different results, kNotFound and -1.
    QVariant value = "before";
    EXPECT_EQ(Ler_ValorReg(key, "missing", value), Registry::kNotFound);
    EXPECT_EQ(value.toString(), "before");
    Registry::write("HKEY_CURRENT_USER", kKey, "binary", {3, QByteArray("\x01\x02")});
    EXPECT_EQ(Ler_ValorReg(key, "binary", value), -1);
    EXPECT_EQ(value.toString(), "before");
    EXPECT_EQ(Gravar_ValorReg(key, "binary", 3, "x"), 0);  // other types are not written
    EXPECT_EQ(stored("binary"), QByteArray("\x01\x02"));
    Registry::closeKey(key);

    // A key that cannot be opened takes no value, and nobody is told.
    Gravar_ChaveReg(HKEY_CURRENT_USER, "Software\\Nowhere", "header", "x", REG_SZ);
    EXPECT_FALSE(Registry::read("HKEY_CURRENT_USER", "Software\\Nowhere", "header").has_value());
}

}  // namespace
