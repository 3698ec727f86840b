/*
 * Builds the shared state, seeding the generator from the year and scale so equal options give
 * equal draws, and finds entities by key and an entity's first budget unit.
 */
#include "demo/municipio/EstadoMunicipio.h"

EstadoMunicipio::EstadoMunicipio(const DadosDemo& d, const CatalogoPcasp& c,
                                 const OpcoesMunicipio& o)
    : dados(d), catalogo(c), op(o), sorte(0x5A6E5E5ULL * quint64(o.ano) + quint64(o.escala)) {}

int EstadoMunicipio::indiceEntidade(QChar chave) const {
  for (int i = 0; i < entidades.size(); ++i)
    if (entidades[i].m->chave == chave) return i;
  throw ErroDadosDemo(QStringLiteral("Entidade %1 ausente dos dados da demonstração").arg(chave));
}

const EstadoMunicipio::Unidade& EstadoMunicipio::unidadePrincipal(int entidade) const {
  for (const Unidade& u : unidades)
    if (u.entidade == entidade) return u;
  // Falls back to the first unit of all when the entity has none, so `unidades` must not be empty
  // here.
  return unidades.first();
}
