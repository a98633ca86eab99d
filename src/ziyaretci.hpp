#pragma once
// std::visit over a set of lambdas: `std::visit(Ziyaretci{[](A&){...}, [](B&){...}}, v)`.

namespace norvika {

template <class... F>
struct Ziyaretci : F... {
    using F::operator()...;
};
template <class... F>
Ziyaretci(F...) -> Ziyaretci<F...>;  // clang 16 does not deduce it for aggregates

}  // namespace norvika
