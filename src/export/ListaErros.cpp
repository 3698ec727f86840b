/*
 * Keeps the run's error entries in the order they were added and refuses a repeat of the same tag
 * and key. The list moves to and from a DataPacket file with the fields SEQ, STATUS, TIPO, ID,
 * ERRO and SOLUCAO.
 */
#include "export/ListaErros.h"

#include "platform/DataPacket.h"

// Each add scans the whole list. SEQ, ERRO and SOLUCAO take no part in the match, so a second
// error on the same record is dropped even when its text differs.
bool ListaErros::Adiciona(const EntradaErro& e) {
  for (const EntradaErro& x : m_entradas)
    if (x.TIPO.compare(e.TIPO, Qt::CaseInsensitive) == 0 &&
        x.ID.compare(e.ID, Qt::CaseInsensitive) == 0)
      return false;
  m_entradas.append(e);
  return true;
}

void ListaErros::Salva(const QString& arquivo) const {
  DataPacket p;
  p.fields = {FieldDef::of(QStringLiteral("SEQ"), FieldType::Integer),
              FieldDef::text(QStringLiteral("STATUS"), 1, true),
              FieldDef::text(QStringLiteral("TIPO"), 60, true),
              FieldDef::text(QStringLiteral("ID"), 60, true),
              FieldDef::text(QStringLiteral("ERRO"), 256, true),
              FieldDef::of(QStringLiteral("SOLUCAO"), FieldType::Memo)};
  // TIPO and ID are cut to 60 characters and ERRO to 256 to fit the declared field sizes; SOLUCAO
  // is a memo and is written whole.
  for (const EntradaErro& e : m_entradas)
    p.rows.append({e.SEQ, e.STATUS, e.TIPO.left(60), e.ID.left(60), e.ERRO.left(256), e.SOLUCAO});
  p.save(arquivo);
}

ListaErros ListaErros::Carrega(const QString& arquivo) {
  const DataPacket p = DataPacket::load(arquivo);
  const int seq = p.fieldIndex(QStringLiteral("SEQ")), status = p.fieldIndex(QStringLiteral("STATUS")),
            tipo = p.fieldIndex(QStringLiteral("TIPO")), id = p.fieldIndex(QStringLiteral("ID")),
            erro = p.fieldIndex(QStringLiteral("ERRO")),
            solucao = p.fieldIndex(QStringLiteral("SOLUCAO"));
  // A field missing from the file has index -1 and gives an empty QVariant. A short row gives one
  // through QVector::value. Either way the member becomes 0 or an empty string.
  auto campo = [](const QVector<QVariant>& row, int i) {
    return i < 0 ? QVariant() : row.value(i);
  };
  ListaErros l;
  for (const auto& row : p.rows) {
    EntradaErro e;
    e.SEQ = campo(row, seq).toInt();
    e.STATUS = campo(row, status).toString();
    e.TIPO = campo(row, tipo).toString();
    e.ID = campo(row, id).toString();
    e.ERRO = campo(row, erro).toString();
    e.SOLUCAO = campo(row, solucao).toString();
    // Rows are appended directly rather than through Adiciona, so duplicates stored in the file
    // are kept.
    l.m_entradas.append(e);
  }
  return l;
}
