/*
 * Answers a path with one of a fixed set of pages whose wording is built into the program in
 * English and French. page() searches the table for the path, chooses the wording by language and
 * sets it into the one HTML frame that all the pages share. Nothing is kept between calls.
 */
#include "gateway/Pages.h"

namespace tidewheel::gateway {
namespace {

// Both strings go into the HTML without escaping, so a "<" or "&" in them would be read as markup.
struct Wording {
    const char* title;
    const char* text;
};

struct Page {
    const char* path;
    Wording english;
    Wording french;
};

// The first entry whose path matches is the one served, so a second entry with the same path would
// never be reached.
constexpr Page PAGES[] = {
    {"/",
     {"Tidewheel gateway", "The gateway is running. It keeps your family's accounts and progress on this computer."},
     {"Passerelle Tidewheel",
      "La passerelle fonctionne. Elle garde les comptes et les progrès de votre famille sur cet ordinateur."}},
    {"/terms",
     {"Terms of use", "An account is for one family and holds up to four children. It is made and managed by a parent. "
                      "The game is provided as it is, free of charge."},
     {"Conditions d’utilisation", "Un compte sert à une famille et accueille jusqu’à quatre enfants. Il est créé et "
                                  "géré par un parent. Le jeu est fourni tel quel, gratuitement."}},
    {"/privacy",
     {"Privacy policy", "We keep your e-mail address, a digest of your password, and each child's name, birthday, "
                        "picture and progress. All of it stays on this computer; nothing is shared. Deleting a child "
                        "deletes that child's data from the gateway."},
     {"Politique de confidentialité",
      "Nous conservons votre adresse e-mail, une empreinte de votre mot de passe, ainsi que le prénom, la date de "
      "naissance, l’image et les progrès de chaque enfant. Tout reste sur cet ordinateur ; rien n’est partagé. "
      "Supprimer un enfant supprime ses données de la passerelle."}},
    {"/support",
     {"Help", "The game also works without a connection: progress is kept, and sent later. In a game, your child can "
              "touch Mr Tango for a hint. This gateway sends no mail, so it cannot reset a forgotten password."},
     {"Aide", "Le jeu fonctionne aussi sans connexion : les progrès sont gardés, puis envoyés plus tard. En jeu, votre "
              "enfant peut toucher M. Tango pour avoir un indice. Cette passerelle n’envoie pas d’e-mail : elle ne "
              "peut donc pas réinitialiser un mot de passe oublié."}},
    {"/socialNetwork/post",
     {"Share Tidewheel",
      "Thank you for spreading the word! This gateway is connected to no social network, so nothing was posted."},
     {"Partager Tidewheel",
      "Merci d’en parler autour de vous ! Cette passerelle n’est reliée à aucun réseau social : rien n’a été publié."}},
};

// %1 takes the language code, %2 the title, for the window and the heading alike, and %3 the text.
// One call to arg() fills all three, so a "%1" within a wording would stay as it stands.
constexpr auto FRAME = R"(<!doctype html>
<html lang="%1"><meta charset="utf-8"><meta name="viewport" content="width=device-width"><title>%2</title>
<body style="margin: 48px auto; padding: 0 24px; max-width: 36em; background: #EEF5FB; color: #2B3A55;
             font: 18px/1.5 Quicksand, sans-serif">
<h1>%2</h1>
<p>%3</p>
)";

}  // namespace

std::optional<QString> page(const QString& path, const QString& language) {
    // Regional forms such as "fr-CA" count as French too. Case matters, so "FR" gives English, as
    // an empty language does.
    const bool french = language.startsWith("fr");
    for (const Page& candidate : PAGES) {
        const Wording& wording = french ? candidate.french : candidate.english;
        // The whole path must match: "/terms" is found, but "/terms/" is not.
        if (path == candidate.path)
            return QString(FRAME).arg(french ? "fr" : "en", wording.title, wording.text);
    }
    return std::nullopt;
}

}  // namespace tidewheel::gateway
