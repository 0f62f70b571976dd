#pragma once
#include "domain/ConsumptionTax.h"
#include "domain/IssuerKind.h"

// A qualified issuer's receipt carries its registration number, and with it the rate and the
// tax: the class 表示なし (a category nobody set, a command line without --tax) is taken as the
// standard rate for such an issuer. Every other issuer prints the class as chosen.
namespace QualifiedInvoice {
ConsumptionTax::TaxClass printedClass(IssuerKind issuer, ConsumptionTax::TaxClass chosen);
} // namespace QualifiedInvoice
