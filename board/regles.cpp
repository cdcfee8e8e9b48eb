#include "board/regles.h"

namespace cadastra {

// Every amount here is one the rules apply (model/montants.h, the catalogue,
// the cards); the help test reads them back from there.
const char* const AIDE_REGLES = R"(<h3>Le but</h3>
<p>De deux à six joueurs. Chacun part de la case Départ avec sa part de 400000 € :
200000 € à deux, 133333 € à trois, 100000 € à quatre, 80000 € à cinq, 66667 € à six. Le joueur 1
commence. On achète des terrains, on y bâtit et on fait payer ceux qui s'y arrêtent. Un joueur
qui ne peut plus payer est éliminé ; le dernier qui reste a gagné.</p>

<h3>Le tour</h3>
<ul>
<li>Le joueur dont c'est le tour lance les dés (<b>DE</b>) et avance son pion de leur somme ;
la case où il s'arrête agit aussitôt.</li>
<li>Après un double, il doit relancer (<b>DE</b>) ; avant cela, il peut encore acheter le
terrain où il s'est arrêté. Au troisième double de suite, il va en prison sans avancer, et son
tour est fini.</li>
<li>Sans double, il a joué : il ne peut plus relancer. Il passe la main avec
<b>Joueur Suivant</b>, ce qu'il ne peut pas faire avant d'avoir lancé les dés.</li>
<li>Acheter, bâtir, hypothéquer, vendre ou échanger (bouton <b>Action</b>) ne se fait que
pendant son propre tour, avant ou après avoir lancé les dés.</li>
</ul>

<h3>La case Départ</h3>
<p>Passer par Départ rapporte 20000 €. S'arrêter exactement sur Départ rapporte
<b>40000 € en tout</b> (20000 € pour le passage et 20000 € pour la case) ; il en va de même avec
les cartes « Avancez jusqu'à la case départ » et « Placez-vous sur la case départ ». Les cartes
qui font avancer jusqu'aux Landes, à Nantes ou en Oise rapportent 20000 € quand le pion passe par
Départ en chemin ; « Rendez vous en Isère », « Retournez au Gard » et « Reculez de 3 cases » ne
rapportent rien. On ne touche rien en allant en prison.</p>

<h3>Les cases</h3>
<ul>
<li><b>Terrain libre</b> (département, club ou compagnie) : celui qui s'y arrête peut l'acheter
à la banque au prix de son titre, s'il a cette somme : <b>Action</b>, puis « Acheter Terrain ».
Rien n'y oblige ; un terrain qu'on n'achète pas reste à la banque, et après le lancer suivant il
est trop tard.</li>
<li><b>Terrain d'un autre joueur</b> : on lui paie le loyer (voir plus bas), même s'il est en
prison. Sur son propre terrain, on ne paie rien.</li>
<li><b>Impot sur le revenu</b> : 20000 € ; <b>Taxe de luxe</b> : 10000 €. Ces impôts vont dans
la cagnotte du Parc Gratuit.</li>
<li><b>Parc Gratuit</b> : celui qui s'y arrête gagne toute la cagnotte.</li>
<li><b>Chance</b> et <b>Caisse de communauté</b> : on tire une carte.</li>
<li><b>Allez en prison</b> : le pion va en prison.</li>
<li><b>Prison</b>, en simple visite : rien.</li>
</ul>
<p>Loyers, impôts et amendes se paient même quand l'argent manque : le joueur a alors une dette
(voir « Les dettes »).</p>

<h3>Les loyers</h3>
<ul>
<li><b>Département sans maison</b> : le loyer de base de son titre, <b>doublé</b> quand son
propriétaire possède tous les terrains de la couleur.</li>
<li><b>Département bâti</b> : le loyer que son titre donne pour ce nombre de maisons
(1 à 4) ou pour l'hôtel.</li>
<li><b>Club</b> : 2500 €, 5000 €, 10000 € ou 20000 € selon que son propriétaire possède 1, 2, 3
ou 4 clubs.</li>
<li><b>Compagnie</b> (EDF, Général des Eaux) : 400 € par point des dés, ou 1000 € par point
quand le même joueur possède les deux compagnies.</li>
<li>Un terrain <b>hypothéqué</b> ne rapporte aucun loyer, même s'il porte des maisons.</li>
</ul>

<h3>Les cartes</h3>
<p>Seize cartes Chance et seize cartes Caisse de communauté, tirées au hasard. Une carte tirée
ne revient qu'une fois son paquet épuisé : toutes reviennent alors, sauf une carte « Vous êtes
libéré de prison » qu'un joueur garde encore.</p>
<ul>
<li>Les gains sont payés par la banque. Les amendes (scolarité, excès de vitesse, ivresse,
hôpital, assurance, médecin) et les réparations (tant par maison, tant par hôtel possédés) vont
dans la cagnotte du Parc Gratuit.</li>
<li>« Payez 1000 € ou bien tirez une carte chance » : répondre Oui paie 1000 € à la banque ;
Non fait tirer une carte Chance.</li>
<li>« C'est votre anniversaire » : chaque autre joueur encore en jeu donne 1000 €, même s'il
s'endette.</li>
<li>Une carte qui déplace le pion le fait arriver sur une case qui agit comme s'il s'y était
arrêté : achat, loyer, impôt ou nouvelle carte.</li>
<li>« Allez en prison » : le pion va en prison.</li>
<li>« Vous êtes libéré de prison » se garde (elle s'inscrit dans la liste du joueur) et sert une
fois, pour sortir de prison. Un joueur éliminé la perd.</li>
</ul>

<h3>La prison</h3>
<p>On y va en s'arrêtant sur « Allez en prison », par une carte, ou au troisième double de
suite. Au début de chacun de ses tours, le prisonnier choisit, le plateau caché :</p>
<ul>
<li><b>Tenter le double</b> : il lance les dés. Avec un double, il sort, avance de la somme des
dés et <b>relance</b>, comme après tout double. Sinon il reste en prison et son tour est
fini.</li>
<li><b>Utiliser sa carte</b> « Vous êtes libéré de prison », s'il en a une ;</li>
<li><b>Payer 5000 €</b>, s'il les a.</li>
</ul>
<p>Sorti avec sa carte ou en payant, il lance ensuite les dés normalement. Après trois tentatives
manquées, il paie 5000 € d'office au début de son tour suivant, même s'il s'endette, et joue
normalement. Envoyé en prison par un double (la case « Allez en prison » ou une carte atteinte
par un double), il ne peut ni payer ni utiliser sa carte : il relance aussitôt pour tenter le
double.</p>

<h3>Les maisons et les hôtels</h3>
<ul>
<li>On ne bâtit que sur une couleur dont on possède tous les terrains : <b>Action</b>, choisir un
terrain de la couleur, puis « Acheter Vendre Maison ». Ni les clubs ni les compagnies ne portent
de maisons.</li>
<li>Une maison coûte 5000 € sur les Violet et les Bleu clair, 10000 € sur les Rose et les Orange,
15000 € sur les Rouge et les Jaune, 20000 € sur les Vert et les Bleu foncé. L'hôtel vient après la
quatrième maison et coûte une maison de plus.</li>
<li>On choisit le nombre voulu (de 0 à 4 maisons, ou 1 hôtel) pour toute la couleur à la fois, ou
pour le seul terrain choisi ; terrain par terrain, deux terrains d'une même couleur n'ont jamais
plus d'une maison d'écart. La fenêtre montre ce que le choix coûte, ou ce que sa vente rapporte,
avant qu'on clique.</li>
<li>Une maison revendue à la banque rapporte la moitié de son prix.</li>
</ul>

<h3>Les hypothèques</h3>
<p>Avec « Hypothéquer Terrain », un joueur peut hypothéquer l'un de ses terrains, même bâti : la
banque lui verse la moitié de son prix, et le terrain ne rapporte plus de loyer. Le même bouton
lève l'hypothèque, pour la moitié du prix plus 10 % (55 % du prix, à l'euro près), si le joueur a
cette somme.</p>

<h3>La vente à la banque</h3>
<p>« Vendre terrain à la banque » rapporte les trois quarts du prix du terrain, ou le quart s'il
est hypothéqué (l'hypothèque disparaît avec la vente). Il faut d'abord avoir vendu toutes les
maisons de sa couleur. Le terrain redevient libre, et son ancien propriétaire ne possède plus toute
la couleur.</p>

<h3>Les échanges</h3>
<p>Depuis la fenêtre des titres, « Echanger terrain » ouvre la fenêtre d'échange : le joueur dont
c'est le tour coche ses terrains et ceux d'un autre joueur encore en jeu, ajoute s'il veut une
somme de chaque côté (en chiffres, sans espaces), puis propose l'échange, que l'autre accepte ou
refuse. Chacun doit avoir la somme qu'il donne. Les terrains d'une couleur qui porte des maisons ne
s'échangent pas ; un terrain hypothéqué change de main hypothéqué. Qui réunit ainsi toute une
couleur peut y bâtir et en touche le double loyer.</p>

<h3>Les dettes et l'élimination</h3>
<ul>
<li>Un joueur dont l'argent est passé sous zéro a une dette. Il ne peut pas passer la main :
<b>Joueur Suivant</b> lui demande de vendre ou d'hypothéquer tant qu'il possède un terrain ; s'il
n'en possède plus, il est éliminé.</li>
<li>Un joueur endetté qui clique sur <b>DE</b> est <b>éliminé aussitôt</b>, même s'il possède
encore des terrains.</li>
<li>Un joueur éliminé rend tous ses terrains à la banque, sans maisons ni hypothèques, perd ses
cartes « Vous êtes libéré de prison », et sa dette s'efface : personne ne reçoit rien de plus. Le
tour passe au joueur suivant.</li>
</ul>

<h3>La fin</h3>
<p>Quand il ne reste plus qu'un joueur, il a gagné et la partie est finie.</p>)";

}  // namespace cadastra
