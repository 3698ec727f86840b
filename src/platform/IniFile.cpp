#include "platform/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <vector>

#include "platform/Cp1252.h"
#include "platform/GravacaoSegura.h"

IniError::IniError(const QString& path, const QString& message)
    : std::runtime_error(message.toStdString()), m_path(path), m_message(message) {}

namespace {

// One line of the file as it is on disk: its bytes and its line end ("\r\n", "\n" or nothing
// for a last line without one).
struct RawLine {
  QByteArray text;
  QByteArray end;
};

// The file's lines; empty when the file is missing or unreadable (which reads as defaults).
std::vector<RawLine> readLines(const QString& path) {
  std::vector<RawLine> lines;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return lines;
  const QByteArray all = f.readAll();
  int start = 0;
  while (start < all.size()) {
    const int nl = all.indexOf('\n', start);
    RawLine line;
    if (nl < 0) {
      line.text = all.mid(start);
      start = all.size();
    } else {
      int stop = nl;
      if (stop > start && all.at(stop - 1) == '\r') --stop;
      line.text = all.mid(start, stop - start);
      line.end = all.mid(stop, nl + 1 - stop);
      start = nl + 1;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

// What a line means to the INI reader.
struct ParsedLine {
  enum Kind { Other, Section, Key } kind = Other;
  QString name;   // section or key name, trimmed
  QString value;  // key value, trimmed and unquoted
};

QString unquoted(const QString& v) {
  if (v.size() >= 2) {
    const QChar q = v.front();
    if ((q == QLatin1Char('"') || q == QLatin1Char('\'')) && v.back() == q) return v.mid(1, v.size() - 2);
  }
  return v;
}

ParsedLine parse(const QByteArray& bytes) {
  ParsedLine p;
  const QString line = cp1252::decode(bytes).trimmed();
  if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) return p;
  if (line.startsWith(QLatin1Char('['))) {
    const int close = line.indexOf(QLatin1Char(']'));
    p.kind = ParsedLine::Section;
    p.name = (close < 0 ? line.mid(1) : line.mid(1, close - 1)).trimmed();
    return p;
  }
  const int eq = line.indexOf(QLatin1Char('='));
  if (eq <= 0) return p;
  p.kind = ParsedLine::Key;
  p.name = line.left(eq).trimmed();
  p.value = unquoted(line.mid(eq + 1).trimmed());
  return p;
}

bool sameName(const QString& a, const QString& b) {
  return a.compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// Where a section and a key are in the file. Indexes are -1 when absent; `sectionEnd` is the
// index after the section's last non-blank line.
struct Position {
  int section = -1;
  int sectionEnd = -1;
  int key = -1;
  QString value;
};

Position find(const std::vector<RawLine>& lines, const QString& section, const QString& key) {
  Position pos;
  bool inside = false;
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    const ParsedLine p = parse(lines[i].text);
    if (p.kind == ParsedLine::Section) {
      if (inside) break;  // the first section of that name ends here
      if (sameName(p.name, section)) {
        inside = true;
        pos.section = i;
        pos.sectionEnd = i + 1;
      }
      continue;
    }
    if (!inside) continue;
    if (!cp1252::decode(lines[i].text).trimmed().isEmpty()) pos.sectionEnd = i + 1;
    if (p.kind == ParsedLine::Key && pos.key < 0 && sameName(p.name, key)) {
      pos.key = i;
      pos.value = p.value;
    }
  }
  return pos;
}

}  // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

bool IniFile::exists() const { return QFileInfo(m_path).isFile(); }

QString IniFile::readString(const QString& section, const QString& key,
                            const QString& defaultValue) const {
  const Position pos = find(readLines(m_path), section, key);
  return pos.key < 0 ? defaultValue : pos.value;
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const {
  bool ok = false;
  const int v = readString(section, key).toInt(&ok);
  return ok ? v : defaultValue;
}

bool IniFile::hasKey(const QString& section, const QString& key) const {
  return find(readLines(m_path), section, key).key >= 0;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
  QString clean = value;
  clean.replace(QLatin1String("\r\n"), QLatin1String(" "));
  clean.replace(QLatin1Char('\r'), QLatin1Char(' '));
  clean.replace(QLatin1Char('\n'), QLatin1Char(' '));

  std::vector<RawLine> lines = readLines(m_path);
  const QByteArray original = [&] {
    QByteArray all;
    for (const RawLine& l : lines) all += l.text + l.end;
    return all;
  }();
  const QByteArray eol = !lines.empty() && !lines.front().end.isEmpty() ? lines.front().end
                                                                         : QByteArray("\r\n");
  const Position pos = find(lines, section, key);

  if (pos.key >= 0) {
    // Keep the key's own spelling and whatever stood before the "=".
    QByteArray& text = lines[pos.key].text;
    text = text.left(text.indexOf('=') + 1) + cp1252::encode(clean);
  } else {
    const QByteArray keyLine = cp1252::encode(key.trimmed() + QLatin1Char('=') + clean);
    if (pos.section >= 0) {
      // After the section's last non-blank line; the line before it must end.
      if (lines[pos.sectionEnd - 1].end.isEmpty()) lines[pos.sectionEnd - 1].end = eol;
      lines.insert(lines.begin() + pos.sectionEnd, RawLine{keyLine, eol});
    } else {
      if (!lines.empty()) {
        if (lines.back().end.isEmpty()) lines.back().end = eol;
        if (!cp1252::decode(lines.back().text).trimmed().isEmpty()) lines.push_back(RawLine{{}, eol});
      }
      lines.push_back(RawLine{cp1252::encode(QLatin1Char('[') + section.trimmed() + QLatin1Char(']')), eol});
      lines.push_back(RawLine{keyLine, eol});
    }
  }

  QByteArray all;
  for (const RawLine& l : lines) all += l.text + l.end;
  if (all == original && exists()) return;

  try {
    GravaArquivo(m_path, all);
  } catch (const ErroGravacao& e) {
    throw IniError(m_path, e.mensagem());
  }
}

void IniFile::writeInteger(const QString& section, const QString& key, int value) {
  writeString(section, key, QString::number(value));
}
