#pragma once

#include <QString>
#include <QVariant>

namespace licence_form {

struct LicenceData;

// A number written on a pattern such as "00000-000": at least as many digits
// as the pattern has zeros (zeros added on the left, extra digits kept on the
// left), the other characters where they stand. Nothing for a missing value.
QString withPattern(const QVariant& number, const QString& pattern);
// A value printed without a format: a stored number as its digits after one
// blank (the place of the sign), a text as it stands, nothing when missing.
QString asPrinted(const QVariant& value);
// A value as it prints on its one line: each line break in it (CR LF, LF or
// CR) one blank.
QString onOneLine(const QString& text);
// The number at the start of the value's text ("." decimal point), 0 when
// the text does not start with one or the value is missing.
double leadingNumber(const QVariant& value);

// The licence type after "Objeto :"; nothing for any other objective.
QString licenceType(const QVariant& DOBJTO);
bool isRenewal(const LicenceData& d);
bool isMicroCompany(const LicenceData& d);
// Whether the field "Cadastro na ORVALE" shows the company code.
bool showsAgencyNumber(const LicenceData& d);

QString cnpjText(const QVariant& CCGC);
QString stateRegistrationText(const QVariant& NINSCRESTDL);
QString agencyNumberText(const LicenceData& d);
QString phoneText(const QVariant& ddd, const QVariant& number);

}  // namespace licence_form
