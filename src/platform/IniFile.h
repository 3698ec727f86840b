#pragma once
// Windows INI files ("Kepo.ini", "TCEPBPARAM.INI"), read and written the way Windows does it.
//
// - Sections and keys are compared without regard to case; the first occurrence wins.
// - A missing file, section or key reads as the caller's default; a key that exists with an
//   empty value reads as empty.
// - Values are trimmed of leading and trailing blanks, and one pair of matching quotes ("..." or
//   '...') around the whole value is removed.
// - Lines whose first non-blank character is ";" are comments.
// - Nothing is cached: every call opens the file, reads or writes it and closes it, so a change
//   made by another program is seen at the next call.
// - Text is Windows-1252. Lines may end in CR LF or in LF alone.
// - Writing a key changes only the line of that key (or inserts one line); every other line is
//   kept byte for byte. A new key goes after the last line of its section; a new section goes at
//   the end of the file. New lines end like the file's first line does (CR LF in a new file).
//   The file is written to a temporary file and then put in place, so a failure (disk full, a
//   process that dies midway) leaves the previous file as it was.

#include <QString>
#include <stdexcept>

// A file that could not be written. The message, in Portuguese, names the file.
class IniError : public std::runtime_error {
 public:
  IniError(const QString& path, const QString& message);
  const QString& path() const { return m_path; }
  const QString& message() const { return m_message; }

 private:
  QString m_path;
  QString m_message;
};

class IniFile {
 public:
  explicit IniFile(QString path);

  const QString& path() const { return m_path; }
  bool exists() const;

  QString readString(const QString& section, const QString& key,
                     const QString& defaultValue = QString()) const;
  // The value as a decimal integer; the default when the key is missing or not a number.
  int readInteger(const QString& section, const QString& key, int defaultValue = 0) const;
  bool hasKey(const QString& section, const QString& key) const;

  // Sets the key (creating the file, the section or the key as needed). A line break inside
  // `value` becomes a blank, since it would end the line. Throws IniError when the file cannot
  // be written.
  void writeString(const QString& section, const QString& key, const QString& value);
  void writeInteger(const QString& section, const QString& key, int value);

 private:
  QString m_path;
};
