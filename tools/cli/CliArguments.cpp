/*
 * Parses the words after the command into a name-to-value map and reads typed values back out of
 * it.
 */
#include "CliArguments.h"

#include <limits>

namespace timetable {

std::optional<CliArguments> CliArguments::parse(const QStringList &args, const QStringList &known,
                                                const QStringList &flags, QString *error)
{
    CliArguments parsed;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (!arg.startsWith(QLatin1String("--"))) {
            *error = QStringLiteral("Непонятный аргумент «%1».").arg(arg);
            return std::nullopt;
        }
        const QString name = arg.mid(2);
        // Flags are checked before known names, so a name in both lists acts as a switch; a
        // repeated name keeps only its last value.
        if (flags.contains(name)) {
            parsed.m_values.insert(name, QStringLiteral("1"));
            continue;
        }
        if (!known.contains(name)) {
            *error = QStringLiteral("Неизвестный параметр «%1».").arg(arg);
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            *error = QStringLiteral("У параметра «%1» нет значения.").arg(arg);
            return std::nullopt;
        }
        // The next word is taken as the value whatever it looks like: "--date --grid" gives date
        // the value "--grid".
        parsed.m_values.insert(name, args.at(++i));
    }
    return parsed;
}

std::optional<qint64> CliArguments::number(const QString &name, qint64 low, qint64 high) const
{
    bool ok = false;
    // An absent name reads as an empty string, which does not convert, so a missing option also
    // gives nothing.
    const qint64 n = value(name).toLongLong(&ok);
    if (!ok || n < low || n > high)
        return std::nullopt;
    return n;
}

bool CliArguments::readSeed(std::uint64_t &seed) const
{
    if (!has(QStringLiteral("seed")))
        return true;
    // The lower bound of 0 rejects negative seeds, so the cast to unsigned cannot wrap.
    const std::optional<qint64> value = number(QStringLiteral("seed"), 0, std::numeric_limits<qint64>::max());
    if (!value)
        return false;
    seed = std::uint64_t(*value);
    return true;
}

}  // namespace timetable
