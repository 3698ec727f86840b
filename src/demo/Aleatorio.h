#pragma once
// The demo's source of variety: a seeded generator whose sequence depends only on its seed, on
// every platform and compiler (the standard library's distributions do not promise that), so
// that the same arguments build the same municipality.

#include <QVector>
#include <QtGlobal>
#include <cmath>

class Aleatorio {
 public:
  explicit Aleatorio(quint64 semente) : m_estado(semente) {}

  // splitmix64
  quint64 proximo() {
    quint64 z = (m_estado += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }

  // A number in [0, 1).
  double real() { return double(proximo() >> 11) * (1.0 / 9007199254740992.0); }

  // An integer from `minimo` to `maximo`, both included.
  int inteiro(int minimo, int maximo) {
    if (maximo <= minimo) return minimo;
    const quint64 faixa = quint64(maximo - minimo) + 1;
    return minimo + int(proximo() % faixa);
  }

  bool chance(double probabilidade) { return real() < probabilidade; }

  // A factor around 1: 1 +/- `variacao` (uniform).
  double fator(double variacao) { return 1.0 + variacao * (2.0 * real() - 1.0); }

  // A positive factor of median 1 with a long right tail (log-normal like).
  double assimetrico(double espalhamento) {
    const double u = real() + real() + real() - 1.5;  // about normal, spread 0.5
    return std::exp(espalhamento * u * 2.0);
  }

  template <typename T>
  const T& escolhe(const QVector<T>& lista) {
    return lista.at(inteiro(0, int(lista.size()) - 1));
  }

  // An index chosen with probability proportional to its weight; -1 when all weights are 0.
  int ponderado(const QVector<double>& pesos) {
    double total = 0;
    for (double p : pesos) total += p > 0 ? p : 0;
    if (total <= 0) return -1;
    double alvo = real() * total;
    for (int i = 0; i < pesos.size(); ++i) {
      if (pesos[i] <= 0) continue;
      if (alvo < pesos[i]) return i;
      alvo -= pesos[i];
    }
    for (int i = int(pesos.size()) - 1; i >= 0; --i)
      if (pesos[i] > 0) return i;
    return -1;
  }

 private:
  quint64 m_estado;
};
