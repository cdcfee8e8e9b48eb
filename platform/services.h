// What the rules need from the outside world: message boxes, input boxes and
// random numbers. The Qt versions live beside this file; tests and benchmarks
// plug in scripted or silent ones.
#pragma once

#include <optional>
#include <string>

namespace cadastra {

// Buttons codes and answers of a message box.
inline constexpr int BOUTONS_OK = 0;
inline constexpr int BOUTONS_OUI_NON = 4;
inline constexpr int REPONSE_OK = 1;
inline constexpr int REPONSE_OUI = 6;
inline constexpr int REPONSE_NON = 7;

class Services {
public:
    virtual ~Services() = default;

    // True when nobody reads the boxes: the rules then skip the boxes that
    // only inform, and ask their questions with empty texts (the answers
    // still count).
    virtual bool silencieux() const { return false; }

    // Shows the prompt and waits for the answer: 1 for OK, 6 for Yes, 7 for No.
    // An empty title means the program's own title.
    virtual int MsgBox(const std::string& prompt, int boutons = BOUTONS_OK,
                       const std::string& titre = {}) = 0;

    // A box addressed to a seat (0: everyone at the table): the rules'
    // messages and questions. By default the box is shown here; a program
    // that knows who sits where may tell a computer's seat otherwise.
    virtual int boite(int siege, const std::string& prompt, int boutons,
                      const std::string& titre) {
        (void)siege;
        return MsgBox(prompt, boutons, titre);
    }

    // Shows the prompt and returns what was typed; nothing when cancelled.
    virtual std::optional<std::string> InputBox(const std::string& prompt) = 0;

    // The same prompt asked again after an answer that would not do, with a
    // line saying why; where no such line can be shown, the prompt alone.
    virtual std::optional<std::string> InputBoxAvecRaison(const std::string& prompt,
                                                          const std::string& raison) {
        (void)raison;
        return InputBox(prompt);
    }

    // Next pseudo-random number r, 0 <= r < 1.
    virtual double Rnd() = 0;
};

}  // namespace cadastra
