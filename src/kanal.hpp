#pragma once
// The one channel type of the desktop program: unbounded, one receiver, any
// number of senders. Every thread hands its owned messages to the window (or
// the window to the worker) through one of these.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace norvika {

namespace kanal_ayrinti {

template <class T>
struct Ortak {
    std::mutex kilit;
    std::condition_variable bekleyen;
    std::deque<T> kuyruk;
    std::size_t gonderen_sayisi = 0;
    bool alici_var = true;
};

}  // namespace kanal_ayrinti

template <class T>
class KanalAlici;

// A sending end. Copying it makes another sender; the receiver sees the
// channel as disconnected once every sender is gone.
template <class T>
class KanalGonderici {
public:
    KanalGonderici(const KanalGonderici& o) : ortak_(o.ortak_) { ekle(); }
    KanalGonderici(KanalGonderici&& o) noexcept : ortak_(std::move(o.ortak_)) {}
    KanalGonderici& operator=(KanalGonderici o) noexcept {
        std::swap(ortak_, o.ortak_);
        return *this;
    }
    ~KanalGonderici() { birak(); }

    // False when the receiver is gone; the message is then dropped.
    bool gonder(T deger) const {
        {
            std::lock_guard k(ortak_->kilit);
            if (!ortak_->alici_var) return false;
            ortak_->kuyruk.push_back(std::move(deger));
        }
        ortak_->bekleyen.notify_one();
        return true;
    }

    // Whether the receiver still exists.
    bool alici_var_mi() const {
        std::lock_guard k(ortak_->kilit);
        return ortak_->alici_var;
    }

private:
    template <class U>
    friend std::pair<KanalGonderici<U>, KanalAlici<U>> kanal();

    explicit KanalGonderici(std::shared_ptr<kanal_ayrinti::Ortak<T>> o) : ortak_(std::move(o)) { ekle(); }

    void ekle() {
        std::lock_guard k(ortak_->kilit);
        ++ortak_->gonderen_sayisi;
    }
    void birak() {
        if (!ortak_) return;
        bool son;
        {
            std::lock_guard k(ortak_->kilit);
            son = --ortak_->gonderen_sayisi == 0;
        }
        if (son) ortak_->bekleyen.notify_all();
        ortak_.reset();
    }

    std::shared_ptr<kanal_ayrinti::Ortak<T>> ortak_;
};

// What a non-blocking receive found.
enum class AlimDurumu { Geldi, Bos, Koptu };

template <class T>
struct Alim {
    AlimDurumu durum;
    std::optional<T> deger;  // set only for Geldi
};

// The receiving end; not copyable. Dropping it makes every send fail.
template <class T>
class KanalAlici {
public:
    KanalAlici(KanalAlici&&) noexcept = default;
    KanalAlici& operator=(KanalAlici&& o) noexcept {
        if (this != &o) {
            kapat();
            ortak_ = std::move(o.ortak_);
        }
        return *this;
    }
    KanalAlici(const KanalAlici&) = delete;
    KanalAlici& operator=(const KanalAlici&) = delete;
    ~KanalAlici() { kapat(); }

    // Waits for a message; none once the queue is empty and every sender is gone.
    std::optional<T> al() {
        std::unique_lock k(ortak_->kilit);
        ortak_->bekleyen.wait(k, [&] { return !ortak_->kuyruk.empty() || ortak_->gonderen_sayisi == 0; });
        return cikar();
    }

    // As `al`, giving up after `sure`; a time-out reads as Bos.
    Alim<T> bekle(std::chrono::milliseconds sure) {
        std::unique_lock k(ortak_->kilit);
        ortak_->bekleyen.wait_for(k, sure,
                                  [&] { return !ortak_->kuyruk.empty() || ortak_->gonderen_sayisi == 0; });
        return durum();
    }

    // Never blocks: a message, or whether the channel is only empty or also
    // disconnected. Messages already queued are delivered before Koptu.
    Alim<T> dene() {
        std::lock_guard k(ortak_->kilit);
        return durum();
    }

private:
    template <class U>
    friend std::pair<KanalGonderici<U>, KanalAlici<U>> kanal();

    explicit KanalAlici(std::shared_ptr<kanal_ayrinti::Ortak<T>> o) : ortak_(std::move(o)) {}

    std::optional<T> cikar() {
        // One named result, returned in place: moving it out made g++ 12
        // warn falsely about messages that hold a shared_ptr.
        std::optional<T> d;
        if (!ortak_->kuyruk.empty()) {
            d.emplace(std::move(ortak_->kuyruk.front()));
            ortak_->kuyruk.pop_front();
        }
        return d;
    }
    Alim<T> durum() {
        if (auto d = cikar()) return {AlimDurumu::Geldi, std::move(d)};
        return {ortak_->gonderen_sayisi == 0 ? AlimDurumu::Koptu : AlimDurumu::Bos, std::nullopt};
    }
    void kapat() {
        if (!ortak_) return;
        std::deque<T> birakilan;  // destroyed outside the lock
        {
            std::lock_guard k(ortak_->kilit);
            ortak_->alici_var = false;
            birakilan.swap(ortak_->kuyruk);
        }
        ortak_.reset();
    }

    std::shared_ptr<kanal_ayrinti::Ortak<T>> ortak_;
};

template <class T>
std::pair<KanalGonderici<T>, KanalAlici<T>> kanal() {
    auto o = std::make_shared<kanal_ayrinti::Ortak<T>>();
    return {KanalGonderici<T>(o), KanalAlici<T>(o)};
}

}  // namespace norvika
