#pragma once
#include <QDate>
#include <QString>

// Dates as the date box shows them: "yyyy年mm月dd日" or, in the era form, "ggg ee年mm月dd日"
// (era name and two-digit year within the era, from ICU's Japanese calendar). Receipts may print
// the era form as it is written by hand, "ggg e年m月d日": 「令和8年12月10日」, 「令和元年5月1日」.
namespace EraDateFormat {
inline const QString GregorianPattern = QStringLiteral("yyyy年mm月dd日");
inline const QString EraPattern = QStringLiteral("ggg ee年mm月dd日");
inline const QString GregorianYearMonthPattern = QStringLiteral("yyyy年mm月");
inline const QString EraYearMonthPattern = QStringLiteral("ggg ee年mm月");
inline const QString WrittenEraPattern = QStringLiteral("ggg e年m月d日");

// The settings of the date form, as the settings tab lists them.
inline const QString GregorianSetting = QStringLiteral("西暦");
inline const QString EraSetting = QStringLiteral("和暦");
inline const QString WrittenEraSetting = QStringLiteral("和暦（元年）");
// Only these settings, exactly, select an era form; the date box then takes the era form.
inline bool isEraSetting(const QString& setting) { return setting == EraSetting || setting == WrittenEraSetting; }
// The form a receipt's date is printed in.
inline QString patternForSetting(const QString& setting)
{
    return setting == WrittenEraSetting ? WrittenEraPattern : isEraSetting(setting) ? EraPattern : GregorianPattern;
}

// Formats `date` by one of the five patterns above; "" for an invalid date or another pattern.
QString format(const QDate& date, const QString& pattern);
// Reads a date typed in `pattern` (full-date patterns only); an invalid date when the text
// is not a whole, existing date of that form. Leading zeros may be left out; either era form
// reads the other, 元年 included.
QDate parse(const QString& text, const QString& pattern);
} // namespace EraDateFormat
