#include "platform/pencere.hpp"

#include <GLFW/glfw3.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <fmt/format.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <stb_image.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace norvika {
namespace {

using Saat = std::chrono::steady_clock;

// GLFW's error callback has no user pointer, so the last message is kept in a static for the
// failure paths of pencere_dongusu.
std::string& son_glfw_hatasi() {
    static std::string h;
    return h;
}

void glfw_hatasi(int kod, const char* aciklama) {
    son_glfw_hatasi() = aciklama ? aciklama : fmt::format("GLFW hatası {}", kod);
}

// What the loop knows of the window, kept up to date by GLFW's callbacks and
// by the loop's own show and hide (GLFW tells of no visibility change).
struct PencereDurumu {
    bool gorunur = false;
    bool kucuk = false;
    bool odakli = false;
    int genislik = 0;  // in screen pixels
    int yukseklik = 0;
    int cizim_genisligi = 0;  // the framebuffer's
    int cizim_yuksekligi = 0;
    bool cizilir() const { return gorunur && !kucuk; }
};

// The window's side of Baglam. Requests from other threads are queued under
// the lock and wake the loop with an empty event; the loop carries them out
// on its own thread, the only one allowed to call into GLFW.
class GlfwBaglam final : public Baglam {
public:
    // Has to be constructed on the loop's thread, since that thread's id is recorded here and
    // decides who needs waking.
    GlfwBaglam(GLFWwindow* pencere, float olcek)
        : pencere_(pencere), olcek_(olcek), gui_(std::this_thread::get_id()) {}

    void yeniden_ciz() override {
        std::lock_guard k(kilit_);
        if (kapandi_) return;
        // Stays set until the next kare_basla. Asked for inside a frame, it therefore leads to one
        // more frame.
        hemen_ = true;
        uyandir();
    }

    void sonra_ciz(std::chrono::milliseconds sure) override {
        std::lock_guard k(kilit_);
        if (kapandi_) return;
        // A negative delay counts as now. In both slots below the earliest deadline wins: requests
        // for 500 ms and then 200 ms wake the loop after 200 ms.
        const auto an = Saat::now() + std::max(sure, std::chrono::milliseconds(0));
        if (std::this_thread::get_id() == gui_ && karede_) {
            if (!kare_son_ || an < *kare_son_) kare_son_ = an;
        } else {
            if (!dis_son_ || an < *dis_son_) dis_son_ = an;
            uyandir();
        }
    }

    void komut(PencereKomutu k) override {
        std::lock_guard g(kilit_);
        if (kapandi_) return;
        // Commands keep their order, so Goster followed by Odakla shows the window before focusing
        // it.
        komutlar_.push_back(k);
        uyandir();
    }

    void panoya_yaz(std::string metin) override {
        std::lock_guard g(kilit_);
        if (kapandi_) return;
        // Only the latest text is kept; an earlier one not yet written to the clipboard is
        // replaced.
        pano_ = std::move(metin);
        uyandir();
    }

    // These getters take no lock. What they return is written by kare_basla on the loop's thread,
    // apart from the constant scale, so they are meant for calls from that thread.
    const KareGirdisi& girdi() const override { return girdi_; }
    bool kapatma_istendi() const override { return kapatma_istendi_; }
    std::optional<bool> odakli_mi() const override { return odakli_; }
    std::optional<PencereBoyutu> ic_boyut() const override { return boyut_; }
    float olcek() const override { return olcek_; }

    // The loop's side, on the GUI thread.

    std::optional<Saat::time_point> sonraki_uyanis() const {
        std::lock_guard k(kilit_);
        std::optional<Saat::time_point> s = kare_son_;
        if (dis_son_ && (!s || *dis_son_ < *s)) s = dis_son_;
        return s;
    }

    bool cizilmeli(Saat::time_point simdi) const {
        std::lock_guard k(kilit_);
        return hemen_ || (kare_son_ && *kare_son_ <= simdi) || (dis_son_ && *dis_son_ <= simdi);
    }

    // `durum` as the callbacks left it: asking GLFW for it each frame costs
    // round trips to the X server.
    void kare_basla(KareGirdisi girdi, bool kapatma_istendi, const PencereDurumu& durum) {
        {
            std::lock_guard k(kilit_);
            karede_ = true;
            hemen_ = false;
            kare_son_.reset();
            if (dis_son_ && *dis_son_ <= Saat::now()) dis_son_.reset();
        }
        girdi_ = std::move(girdi);
        kapatma_istendi_ = kapatma_istendi;
        odakli_ = durum.odakli;
        if (durum.cizilir()) {
            boyut_ = PencereBoyutu{static_cast<float>(durum.genislik) / olcek_, static_cast<float>(durum.yukseklik) / olcek_};
        } else {
            boyut_.reset();
        }
    }

    void kare_bitti() {
        std::lock_guard k(kilit_);
        karede_ = false;
    }

    // Carries out the queued requests; true when the window was shown.
    bool komutlari_uygula(PencereDurumu& durum) {
        std::vector<PencereKomutu> komutlar;
        std::optional<std::string> pano;
        {
            std::lock_guard k(kilit_);
            komutlar.swap(komutlar_);
            pano.swap(pano_);
        }
        bool gosterildi = false;
        for (PencereKomutu k : komutlar) {
            switch (k) {
                case PencereKomutu::Goster:
                    glfwShowWindow(pencere_);
                    durum.gorunur = true;
                    gosterildi = true;
                    break;
                case PencereKomutu::Gizle:
                    glfwHideWindow(pencere_);
                    durum.gorunur = false;
                    break;
                case PencereKomutu::KucultmeyiKaldir:
                    if (glfwGetWindowAttrib(pencere_, GLFW_ICONIFIED)) glfwRestoreWindow(pencere_);
                    gosterildi = true;
                    break;
                case PencereKomutu::Odakla: glfwFocusWindow(pencere_); break;
                case PencereKomutu::KapatmayiIptalEt: glfwSetWindowShouldClose(pencere_, GLFW_FALSE); break;
                case PencereKomutu::Kapat: glfwSetWindowShouldClose(pencere_, GLFW_TRUE); break;
            }
        }
        if (pano) glfwSetClipboardString(pencere_, pano->c_str());
        return gosterildi;
    }

    // From here on every call is ignored: GLFW is about to go.
    void kapat() {
        // uyandir runs with this lock held, so once kapat returns no thread is still inside
        // glfwPostEmptyEvent and later calls return early. That is what allows glfwTerminate to
        // follow.
        std::lock_guard k(kilit_);
        kapandi_ = true;
    }

private:
    void uyandir() {
        // The loop's own thread needs no event, because it checks the queues and deadlines before
        // it waits again.
        if (std::this_thread::get_id() != gui_) glfwPostEmptyEvent();
    }

    GLFWwindow* const pencere_;
    const float olcek_;
    const std::thread::id gui_;

    mutable std::mutex kilit_;
    // From here to pano_ the fields are guarded by kilit_; those after it belong to the loop's
    // thread.
    bool kapandi_ = false;
    bool hemen_ = false;
    bool karede_ = false;
    // A deadline asked for inside a frame holds for the next frame only;
    // one asked for from another thread, or before the first frame, holds
    // until it is reached.
    std::optional<Saat::time_point> kare_son_;
    std::optional<Saat::time_point> dis_son_;
    std::vector<PencereKomutu> komutlar_;
    std::optional<std::string> pano_;

    KareGirdisi girdi_;
    bool kapatma_istendi_ = false;
    std::optional<bool> odakli_;
    std::optional<PencereBoyutu> boyut_;
};

// What the GLFW callbacks collect between two frames.
struct Toplanan {
    KareGirdisi girdi;
    bool girdi_var = false;   // any input event: the frame and one more follow
    bool kapatma = false;     // the close button
    bool yenile = false;      // the window system asks for the content
    PencereDurumu durum;
};

// Valid only once the user pointer is set, so pencere_dongusu sets it before installing the
// callbacks.
Toplanan& toplanan(GLFWwindow* p) { return *static_cast<Toplanan*>(glfwGetWindowUserPointer(p)); }

void geri_cagirmalari_kur(GLFWwindow* p) {
    glfwSetKeyCallback(p, [](GLFWwindow* w, int tus, int, int eylem, int mods) {
        auto& t = toplanan(w);
        const TusEylemi e = eylem == GLFW_PRESS    ? TusEylemi::Basildi
                            : eylem == GLFW_REPEAT ? TusEylemi::Tekrar
                                                   : TusEylemi::Birakildi;
        t.girdi.tuslar.push_back({tus, e, mods});
        t.girdi_var = true;
    });
    glfwSetCharCallback(p, [](GLFWwindow* w, unsigned int c) {
        auto& t = toplanan(w);
        t.girdi.karakterler.push_back(static_cast<char32_t>(c));
        t.girdi_var = true;
    });
    glfwSetMouseButtonCallback(p, [](GLFWwindow* w, int dugme, int eylem, int mods) {
        ImGui_ImplGlfw_MouseButtonCallback(w, dugme, eylem, mods);
        toplanan(w).girdi_var = true;
    });
    glfwSetScrollCallback(p, [](GLFWwindow* w, double x, double y) {
        ImGui_ImplGlfw_ScrollCallback(w, x, y);
        toplanan(w).girdi_var = true;
    });
    glfwSetCursorPosCallback(p, [](GLFWwindow* w, double, double) { toplanan(w).girdi_var = true; });
    glfwSetCursorEnterCallback(p, [](GLFWwindow* w, int girdi) {
        ImGui_ImplGlfw_CursorEnterCallback(w, girdi);
        toplanan(w).girdi_var = true;
    });
    glfwSetWindowFocusCallback(p, [](GLFWwindow* w, int odak) {
        ImGui_ImplGlfw_WindowFocusCallback(w, odak);
        toplanan(w).durum.odakli = odak != 0;
        toplanan(w).girdi_var = true;
    });
    glfwSetWindowCloseCallback(p, [](GLFWwindow* w) { toplanan(w).kapatma = true; });
    glfwSetWindowRefreshCallback(p, [](GLFWwindow* w) { toplanan(w).yenile = true; });
    glfwSetWindowSizeCallback(p, [](GLFWwindow* w, int g, int y) {
        toplanan(w).durum.genislik = g;
        toplanan(w).durum.yukseklik = y;
        toplanan(w).girdi_var = true;
    });
    glfwSetFramebufferSizeCallback(p, [](GLFWwindow* w, int g, int y) {
        toplanan(w).durum.cizim_genisligi = g;
        toplanan(w).durum.cizim_yuksekligi = y;
        toplanan(w).girdi_var = true;
    });
    glfwSetWindowIconifyCallback(p, [](GLFWwindow* w, int kucuk) {
        toplanan(w).durum.kucuk = kucuk != 0;
        toplanan(w).girdi_var = true;
    });
}

// ImGui needs the next frame to finish what this one started: a window or
// tooltip that appeared is hidden in its first frame while it measures
// itself, and a focus request is resolved in the next frame.
bool imgui_kare_bekliyor() {
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    if (g.NavMoveSubmitted || g.NavInitRequest) return true;
    for (const ImGuiWindow* w : g.Windows) {
        if (w->Active && w->Hidden) return true;
    }
    return false;
}

}  // namespace

PencereSimgesi png_simgesi(std::span<const std::uint8_t> png) {
    PencereSimgesi s;
    // stb_image takes the length as an int, so larger data is refused rather than narrowed. On
    // failure the icon is returned as constructed.
    if (png.empty() || png.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return s;
    int g = 0, y = 0, kanal = 0;
    // The final 4 forces RGBA whatever the file holds, so a 16 by 16 image always gives 1024
    // bytes; `kanal` reports the file's own channel count.
    stbi_uc* p = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &g, &y, &kanal, 4);
    if (!p) return s;
    s.genislik = g;
    s.yukseklik = y;
    s.rgba.assign(p, p + static_cast<std::size_t>(g) * y * 4);
    stbi_image_free(p);
    return s;
}

std::expected<void, std::string> pencere_dongusu(const PencereAyarlari& ayarlar, const UygulamaKurucu& kurucu) {
    glfwSetErrorCallback(glfw_hatasi);
    if (!glfwInit()) return std::unexpected(fmt::format("pencere açılamadı: {}", son_glfw_hatasi()));

    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_VISIBLE, ayarlar.gorunur ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
    glfwWindowHintString(GLFW_X11_CLASS_NAME, "norvika");
    glfwWindowHintString(GLFW_X11_INSTANCE_NAME, "norvika");
    GLFWwindow* pencere = glfwCreateWindow(static_cast<int>(ayarlar.boyut.genislik),
                                           static_cast<int>(ayarlar.boyut.yukseklik), ayarlar.baslik.c_str(),
                                           nullptr, nullptr);
    if (!pencere) {
        std::string h = fmt::format("pencere açılamadı: {}", son_glfw_hatasi());
        glfwTerminate();
        return std::unexpected(std::move(h));
    }

    float olcek = 1.0f;
    {
        float y = 1.0f;
        glfwGetWindowContentScale(pencere, &olcek, &y);
        if (!(olcek > 0.0f)) olcek = 1.0f;
    }
    glfwSetWindowSizeLimits(pencere, static_cast<int>(ayarlar.en_kucuk.genislik * olcek),
                            static_cast<int>(ayarlar.en_kucuk.yukseklik * olcek), GLFW_DONT_CARE, GLFW_DONT_CARE);
    if (ayarlar.simge.genislik > 0 && ayarlar.simge.yukseklik > 0 &&
        ayarlar.simge.rgba.size() == static_cast<std::size_t>(ayarlar.simge.genislik) * ayarlar.simge.yukseklik * 4) {
        GLFWimage resim{ayarlar.simge.genislik, ayarlar.simge.yukseklik,
                        const_cast<unsigned char*>(ayarlar.simge.rgba.data())};
        glfwSetWindowIcon(pencere, 1, &resim);
    }

    glfwMakeContextCurrent(pencere);
    glfwSwapInterval(1);

    Toplanan toplanan_girdi;
    glfwSetWindowUserPointer(pencere, &toplanan_girdi);
    {
        // Asked once; the callbacks follow every change from here on.
        PencereDurumu& d = toplanan_girdi.durum;
        d.gorunur = glfwGetWindowAttrib(pencere, GLFW_VISIBLE) != 0;
        d.kucuk = glfwGetWindowAttrib(pencere, GLFW_ICONIFIED) != 0;
        d.odakli = glfwGetWindowAttrib(pencere, GLFW_FOCUSED) != 0;
        glfwGetWindowSize(pencere, &d.genislik, &d.yukseklik);
        glfwGetFramebufferSize(pencere, &d.cizim_genisligi, &d.cizim_yuksekligi);
    }

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    imgui_girdi_ayarla(io);
    ImGui_ImplGlfw_InitForOpenGL(pencere, false);
    geri_cagirmalari_kur(pencere);
    if (!ImGui_ImplOpenGL3_Init("#version 130")) {
        ImGui_ImplGlfw_Shutdown();
        ImGui::DestroyContext();
        glfwDestroyWindow(pencere);
        glfwTerminate();
        return std::unexpected(std::string("pencere açılamadı: OpenGL 3 kurulamadı"));
    }

    auto baglam = std::make_shared<GlfwBaglam>(pencere, olcek);
    std::unique_ptr<PencereUygulamasi> uygulama = kurucu(baglam);

    TusDurumu tuslar;
    bool atlas_bosaltildi = false;
    bool ciz = true;
    // Frames drawn in a row only because ImGui asked for them; a window that
    // stayed hidden must not keep the loop busy.
    int imgui_icin = 0;
    // Frames still owed to the last input. A press and its release taken in
    // one poll are seen by ImGui over two frames, the click firing in the
    // second; what the click changed shows only in a third.
    int girdiye_kalan = 0;
    for (;;) {
        if (ciz) {
            glfwPollEvents();
        } else if (auto uyanis = baglam->sonraki_uyanis()) {
            const auto kalan = std::chrono::duration<double>(*uyanis - Saat::now()).count();
            if (kalan > 0) glfwWaitEventsTimeout(kalan);
            else glfwPollEvents();
        } else {
            glfwWaitEvents();
        }
        uygulama->uyandi();
        if (baglam->komutlari_uygula(toplanan_girdi.durum)) toplanan_girdi.yenile = true;
        // Closed by the program from another thread; a close button goes
        // through a frame first, where it may be cancelled.
        if (glfwWindowShouldClose(pencere) && !toplanan_girdi.kapatma) break;
        if (!ciz) {
            ciz = toplanan_girdi.girdi_var || toplanan_girdi.kapatma || toplanan_girdi.yenile ||
                  baglam->cizilmeli(Saat::now());
        }
        if (!ciz) continue;

        const bool girdili = toplanan_girdi.girdi_var;
        baglam->kare_basla(std::exchange(toplanan_girdi.girdi, {}), std::exchange(toplanan_girdi.kapatma, false),
                           toplanan_girdi.durum);
        toplanan_girdi.girdi_var = false;
        toplanan_girdi.yenile = false;

        const bool gorunur = toplanan_girdi.durum.cizilir();
        uygulama->mantik(*baglam);
        bool imgui_istiyor = false;
        if (gorunur) {
            ImGui_ImplOpenGL3_NewFrame();
            ImGui_ImplGlfw_NewFrame();
            if (olcek != 1.0f) {
                // ImGui works in logical points; the renderer scales them up.
                io.DisplaySize = ImVec2(io.DisplaySize.x / olcek, io.DisplaySize.y / olcek);
                io.DisplayFramebufferScale =
                    ImVec2(io.DisplayFramebufferScale.x * olcek, io.DisplayFramebufferScale.y * olcek);
                if (io.MousePos.x > -FLT_MAX / 2) io.MousePos = ImVec2(io.MousePos.x / olcek, io.MousePos.y / olcek);
            }
            tuslar.uygula(io, baglam->girdi());
            ImGui::NewFrame();
            uygulama->arayuz(*baglam);
            ImGui::Render();
            imgui_istiyor = imgui_kare_bekliyor();
            glViewport(0, 0, toplanan_girdi.durum.cizim_genisligi, toplanan_girdi.durum.cizim_yuksekligi);
            const ImVec4 zemin = ImGui::GetStyle().Colors[ImGuiCol_WindowBg];
            glClearColor(zemin.x, zemin.y, zemin.z, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
            uygulama->cizildi();
            glfwSwapBuffers(pencere);
            if (!atlas_bosaltildi) {
                // The atlas lives on the GPU from here on.
                io.Fonts->ClearTexData();
                atlas_bosaltildi = true;
            }
        }
        baglam->kare_bitti();
        if (baglam->komutlari_uygula(toplanan_girdi.durum)) toplanan_girdi.yenile = true;
        if (glfwWindowShouldClose(pencere)) break;
        imgui_icin = imgui_istiyor && !girdili ? imgui_icin + 1 : 0;
        girdiye_kalan = girdili && gorunur ? 2 : std::max(girdiye_kalan - 1, 0);
        ciz = girdiye_kalan > 0 || (imgui_istiyor && imgui_icin <= 3) || toplanan_girdi.yenile ||
              baglam->cizilmeli(Saat::now());
    }

    baglam->kapat();
    uygulama.reset();
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplGlfw_Shutdown();
    ImGui::DestroyContext();
    glfwDestroyWindow(pencere);
    glfwTerminate();
    return {};
}

}  // namespace norvika
