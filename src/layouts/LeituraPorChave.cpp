/*
 * Builds the keyed look-up lazily: the first call to `linha` runs the statement through `le`,
 * which fills the hash from its rows, and every later call only searches that hash. `Chave` gives
 * stored keys and searched keys the same form, so a record's key finds its row whether it comes as
 * a number or as blank-padded text. `texto` sits on top of `linha` for the common case of one
 * value read as text.
 */
#include "layouts/LeituraPorChave.h"

#include "layouts/ContextoGeracao.h"
#include "layouts/GeracaoLayout.h"
#include "platform/Firebird.h"
#include "base/Tdm.h"

// Every whole-number type goes through `toLongLong`, so a Short 7 and a LongLong 7 both become
// "7"; any other value becomes text with its trailing blanks dropped, e.g. "AB  " becomes "AB".
QString PrimeiraLinhaPorChave::Chave(const QVariant& valor) {
  switch (valor.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
      return QString::number(valor.toLongLong());
    default: {
      QString texto = valor.toString();
      while (texto.endsWith(u' ')) texto.chop(1);
      return texto;
    }
  }
}

const QVariantList* PrimeiraLinhaPorChave::linha(ContextoGeracao& run, const QVariant& chave) {
  if (!m_lida) le(run);
  if (chave.isNull()) return nullptr;
  const auto it = m_linhas.constFind(Chave(chave));
  return it == m_linhas.cend() ? nullptr : &*it;
}

const QVariantList* PrimeiraLinhaPorChave::linha(const Registro& r, const QString& colunaChave) {
  return linha(r.run(), r.valor(colunaChave));
}

QString PrimeiraLinhaPorChave::texto(const Registro& r, const QString& colunaChave, int i) {
  const QVariantList* l = linha(r, colunaChave);
  return l ? Registro::ComoTexto(l->at(i)) : QString();
}

void PrimeiraLinhaPorChave::le(ContextoGeracao& run) {
  m_lida = true;
  fb::Query q(run.dm().Conexao, m_sql(run));
  q.open();
  while (q.next()) {
    if (q.value(0).isNull()) continue;
    const QString chave = Chave(q.value(0));
    // Only the first row of a key is kept and later rows with that key are skipped, so the order
    // in which the statement returns its rows decides which one wins.
    if (m_linhas.contains(chave)) continue;
    QVariantList valores;
    // Column 0 is the key, so value i of the kept list is column i + 1 of the statement.
    for (int i = 1; i < q.fieldCount(); ++i) valores << q.value(i);
    m_linhas.insert(chave, valores);
  }
}
