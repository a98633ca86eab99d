// The baseline of the window benchmarks: a minimal GLFW + OpenGL 3 + Dear
// ImGui window with the program's fonts and atlas (its font files, sizes and
// FreeType builder), drawing one label over the whole window. Built apart
// from the program's libraries, so its memory is what the toolkit and the
// fonts cost and nothing of the program's.
//
//   olcum_en_kucuk_pencere acilis     marks of the start-up, ends at the first frame
//   olcum_en_kucuk_pencere bellek S   resident memory S seconds after the first frame, idle meanwhile
//   olcum_en_kucuk_pencere kare I O   I frames to settle, then O frames timed one by one
//
// A frame is timed as the program's window loop is: from the return of the
// event poll to the buffer swap (the swap itself is not in it).

#include <GLFW/glfw3.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

#include "gorunus/yazi_tipleri.hpp"
#include "ortak/isaretler.hpp"

namespace {

using norvika::olcum::Isaretler;
using norvika::olcum::simdi_ns;

void ciz() {
    const ImGuiViewport* v = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(v->Pos);
    ImGui::SetNextWindowSize(v->Size);
    ImGui::Begin("##bos", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
    ImGui::TextUnformatted("Norvika");
    ImGui::End();
}

}  // namespace

int main(int argc, char** argv) {
    Isaretler& is = Isaretler::ortak();
    is.isaretle("main");
    const std::string_view tur = argc > 1 ? argv[1] : "acilis";
    const long a = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 0;
    const long b = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 0;

    if (!glfwInit()) return 1;
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
    GLFWwindow* pencere = glfwCreateWindow(1180, 860, "Norvika", nullptr, nullptr);
    if (!pencere) return 1;
    glfwMakeContextCurrent(pencere);
    glfwSwapInterval(1);
    float olcek = 1.0f, y = 1.0f;
    glfwGetWindowContentScale(pencere, &olcek, &y);
    if (!(olcek > 0.0f)) olcek = 1.0f;

    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    ImGui_ImplGlfw_InitForOpenGL(pencere, true);
    ImGui_ImplOpenGL3_Init("#version 130");
    is.isaretle("pencere");
    norvika::yazi_tiplerini_kur(io, olcek);
    is.isaretle("atlas");

    std::vector<long long> kareler;
    std::int64_t ilk_kare = 0;
    bool atlas_bosaltildi = false;
    for (long n = 0;; ++n) {
        if (tur == "bellek" && ilk_kare != 0) {
            const double kalan = static_cast<double>(ilk_kare + a * 1'000'000'000LL - simdi_ns()) / 1e9;
            if (kalan <= 0) {
                is.say("rss_kb", norvika::olcum::rss_kb());
                is.bitir();
            }
            glfwWaitEventsTimeout(kalan);
            continue;
        }
        glfwPollEvents();
        const std::int64_t bas = simdi_ns();
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplGlfw_NewFrame();
        ImGui::NewFrame();
        ciz();
        ImGui::Render();
        int g = 0, h = 0;
        glfwGetFramebufferSize(pencere, &g, &h);
        glViewport(0, 0, g, h);
        glClearColor(0.96f, 0.96f, 0.95f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        const std::int64_t son = simdi_ns();
        if (tur == "kare" && n >= a) kareler.push_back(son - bas);
        if (ilk_kare == 0) {
            if (tur == "acilis") {
                glFinish();
                is.isaretle("ilk_kare");
                is.say("rss_kb", norvika::olcum::rss_kb());
                is.bitir();
            }
            ilk_kare = simdi_ns();
        }
        glfwSwapBuffers(pencere);
        if (!atlas_bosaltildi) {
            // As the program does: the atlas lives on the GPU from here on.
            io.Fonts->ClearTexData();
            atlas_bosaltildi = true;
        }
        if (tur == "kare" && static_cast<long>(kareler.size()) >= b) {
            is.say("kare_ns", norvika::olcum::ortanca(kareler));
            is.say("kare_sayisi", static_cast<long long>(kareler.size()));
            is.bitir();
        }
    }
}
