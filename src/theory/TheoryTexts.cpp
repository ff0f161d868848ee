/*
 * Holds the theory and help texts as literal lines and hands them out by topic key. Two small
 * helpers turn UTF-16 literals into lines, either one regular run or three runs with the middle
 * one bold, and a builder assembles those lines into a vector of keyed texts. The vector is made
 * once, on first use, and a hash from key to text address is laid over it, also once. A lookup
 * goes from key to hash to address, and the reader walks lines and runs from there. Because the
 * hash stores addresses, the vector has to be complete first and must stay unchanged afterwards.
 */
#include "theory/TheoryTexts.h"

#include <QHash>

namespace theory {

namespace {

// A line of one regular run.
Line P(const char16_t* text)
{
    // The outer braces build the Line and the inner ones its list of runs, here a single one with
    // bold off. fromUtf16 is given no length, so it reads up to the literal's terminating zero; a
    // zero character inside the text would cut the line short. An empty literal still yields a
    // line, holding one empty run. That line counts in lines.size() like the others: the Replot
    // text has one sentence and one empty line, so the scroll bar's maximum is 2 for it, not 1.
    // Margins and paragraph indents are blanks in the literal itself, since nothing is added here.
    return Line{{Run{QString::fromUtf16(text), false}}};
}

// A line with a bold coefficient letter inside it: regular text, the letter
// with its following blank in bold, regular text.
Line B(const char16_t* before, const char16_t* letter, const char16_t* after)
{
    // The three runs are printed in this order and no blank is put between them here, so each
    // piece has to carry its own. In the Tangent text " and Cosine, ", "a " and "does not set"
    // join up as " and Cosine, a does not set"; without the blank after the letter the words would
    // run together. Where the bold letter opens a line, as b does in the Cosecant text, the first
    // piece is a single blank that keeps the left margin. Only the middle piece is bold: in a line
    // such as "(y = a or -a there). The coefficient b", the earlier letters stay regular.
    return Line{{Run{QString::fromUtf16(before), false}, Run{QString::fromUtf16(letter), true},
                 Run{QString::fromUtf16(after), false}}};
}

// The lines are written out exactly as the box shows them: the scroll
// position counts lines, so the breaks are part of the data and are never
// recomputed from the font. Every line fits left of the box's scroll bar, with
// two pixels to spare, in the font the box prints with. Non-ASCII characters are written as escapes
// (\u00B1 plus-minus, \u00B2 superscript two) to keep this file plain ASCII.
// One source line per box line, so the formatter must not split the literals.
// clang-format off
std::vector<Text> BuildTexts()
{
    // The exponential and logarithmic functions are inverses of each other
    // and share one text.
    const std::vector<Line> expLog = {
        P(u"     The exponential function y = a.Exp(b.x) and the logarithmic function y = a.Log(b.x) belong together:"),
        P(u" each undoes what the other does. If y = Exp(x), then x = Log(y), and the reverse holds too: if"),
        P(u" y = Log(x), then x = Exp(y). Both functions have the same base, the number e, which is about 2.72."),
        P(u" The exponential function raises e to a power, so that y = Exp(x) = e^x, and the logarithm Log(y) is the"),
        P(u" power to which e must be raised to give y. Other bases, such as 10, can also be used, but the base e"),
        P(u" has a special significance in mathematics and science, and it is the base of both functions here. The"),
        P(u" coefficient a scales the curve in the Y direction and b scales it in the X direction."),
    };

    // Both Orbits figures show the same text: scrolling through it is what
    // switches from one figure to the other.
    const std::vector<Line> orbits = {
        P(u"     The picture shows an elliptical orbit about a body, or the hyperbolic path of an object passing the"),
        P(u" body. Scroll down through this text and the picture changes from the elliptical orbit to the hyperbolic"),
        P(u" path. Change a and b to change the orbit or the path."),
    };

    // Each entry is a key followed by its lines. The key is the exact string a caller has to pass,
    // so renaming one here without changing its callers makes the lookup fail quietly. Keys have
    // to differ, because the index keeps one text per key. Adding or removing a line changes the
    // scroll bar's maximum by one. Entries that name a shared list get their own copy of it:
    // Exponential and Logarithmic each hold seven lines, Orbits and Orbits1 three each, so an edit
    // to the list reaches both keys while the two texts remain separate objects with separate
    // addresses.
    return {
        {QStringLiteral("Sinusoid"),
         {
             P(u"     The trigonometric functions are periodic: their values repeat over and over at regular intervals of"),
             P(u" the angle. The primary functions are the Sine, the Cosine and the Tangent, shortened to Sin, Cos and"),
             P(u" Tan. The other three are their reciprocals: the Cosecant is Csc(x) = 1/Sin(x), the Secant is"),
             P(u" Sec(x) = 1/Cos(x) and the Cotangent is Cot(x) = 1/Tan(x)."),
             P(u"     Every one of them is plotted here in the form y = a.Xxx(b.x + c), where Xxx stands for Sin, Cos and"),
             P(u" so on. The coefficient a is the amplitude, b is the frequency and c is the phase. Vary them one at a"),
             P(u" time and watch how each of them changes the shape and the position of the curve."),
             P(u"     A curve is called \"sinusoidal\" when it has the shape of the sine. Sinusoids are all around us: the"),
             P(u" waves on the surface of a pool, the position of a swinging pendulum plotted against time, radio waves"),
             P(u" and indeed all electromagnetic waves, light among them, are sinusoidal. Knowing the sine well is"),
             P(u" therefore a key to much of physics and engineering."),
             P(u"     Choose one of the six functions from this menu to plot it, and its own theory will appear in this box."),
             P(u" Compare their curves with one another and look for what they have in common."),
         }},
        {QStringLiteral("Sine"),
         {
             P(u"     The independent variable x of the Sine is an angle, which can be measured in radians or in"),
             P(u" degrees, where Pi radians = 180 degrees. The function is plotted as y = a.Sin(b.x + c). The coefficient"),
             P(u" a sets the amplitude, the greatest distance of the curve from the X axis: a = 1 gives a maximum of 1"),
             P(u" and a minimum of -1, that is \u00B11, while a = 5 gives \u00B15. The coefficient b sets the period, the angle after"),
             P(u" which the curve repeats itself: the period is 360 degrees for b = 1 and 180 degrees for b = 2. The"),
             P(u" coefficient c moves the curve along the X axis. When the Sine is chosen, the defaults are a = 5, b = 1"),
             P(u" and c = 0, which give the function y = 5.Sin(x)."),
             P(u"     The amplitude is greatest where Sin(b.x + c) = \u00B11, which happens where b.x + c is 90 degrees plus"),
             P(u" any multiple of 180 degrees. Choosing the function from the menu sets the coefficients back to their"),
             P(u" defaults. Now change each coefficient in turn, by its scroll bar or by typing a new value, and see what"),
             P(u" it does to the curve."),
         }},
        {QStringLiteral("Cosine"),
         {
             P(u"     As for the Sine, the independent variable x of the Cosine is an angle in radians or degrees, where"),
             P(u" Pi radians = 180 degrees. The function is plotted as y = a.Cos(b.x + c). The coefficient a sets the"),
             P(u" amplitude, the curve's greatest distance from the X axis: a = 1 gives a maximum of \u00B11 and a = 6 a"),
             P(u" maximum of \u00B16. The coefficient b sets the period, the angle after which the curve repeats itself: 360"),
             P(u" degrees for b = 1 and 180 degrees for b = 2. The coefficient c moves the curve along the X axis."),
             P(u" When the Cosine is chosen, the defaults are a = 5, b = 1 and c = 0, which give y = 5.Cos(x). The"),
             P(u" amplitude is greatest where Cos(b.x + c) = \u00B11, which happens where b.x + c is 0 degrees plus any"),
             P(u" multiple of 180 degrees. Choosing the function from the menu sets the coefficients back to their"),
             P(u" defaults. Now change each coefficient in turn, by its scroll bar or by typing a value, and see how the"),
             P(u" curve changes. The Cosine has the shape of the Sine, shifted along the X axis by 90 degrees."),
         }},
        {QStringLiteral("Tangent"),
         {
             P(u"     As for the Sine, the independent variable x of the Tangent is an angle in radians or in degrees,"),
             P(u" where Pi radians = 180 degrees. The function is plotted as y = a.Tan(b.x + c). Note that, unlike Sine"),
             B(u" and Cosine, ", u"a ",
               u"does not set an amplitude here, because the Tangent has no greatest value: it"),
             P(u" becomes infinite where b.x + c is 90 degrees plus any multiple of 180 degrees, and there the curve"),
             B(u" runs off the plot. Instead, ", u"a ",
               u"is the size of the value of y where b.x + c is 45 degrees plus any multiple"),
             B(u" of 90 degrees (y = a or -a there). The coefficient ", u"b ",
               u"sets the period, the angle after which the curve"),
             P(u" repeats itself: 180 degrees for b = 1 and 90 degrees for b = 2. The coefficient c moves the curve along"),
             P(u" the X axis. When the Tangent is chosen, the defaults are a = 5, b = 1 and c = 0, which give the"),
             P(u" function y = 5.Tan(x). Its period is half that of the Sine."),
             P(u"     Choosing the function from the menu sets the coefficients back to their defaults. Now change each"),
             P(u" of them in turn, by its scroll bar or by typing a new value, and see what it does to the curve."),
         }},
        {QStringLiteral("Cosecant"),
         {
             P(u"     The independent variable x of the Cosecant is an angle in radians or in degrees, where Pi"),
             P(u" radians = 180 degrees. The function is plotted as y = a.Csc(b.x + c), where Csc(b.x + c) = 1/Sin(b.x +"),
             B(u" c). The coefficient ", u"a ",
               u"sets the least distance of the curve from the X axis: for a = 1 the least value of y"),
             P(u" is \u00B11, and for a = 5 it is \u00B15; the curve never comes closer to the axis than that. The coefficient"),
             B(u" ", u"b ",
               u"sets the period, the angle after which the curve repeats itself: 360 degrees for b = 1 and 180"),
             P(u" degrees for b = 2. The coefficient c moves the curve along the X axis. When the Cosecant is chosen,"),
             P(u" the defaults are a = 5, b = 1 and c = 0, which give the function y = 5.Csc(x). Wherever the Sine is"),
             P(u" zero, the Cosecant is infinite, and there the curve runs off the plot."),
             P(u"     The least value occurs where Csc(b.x + c) = \u00B11, which happens where b.x + c is 90 degrees plus"),
             P(u" any multiple of 180 degrees, the same places where the Sine has its greatest value. Choosing the"),
             P(u" function from the menu sets the coefficients back to their defaults. Now change each of them in turn,"),
             P(u" by its scroll bar or by typing a new value, and see what it does to the curve."),
         }},
        {QStringLiteral("Secant"),
         {
             P(u"     The independent variable x of the Secant is an angle in radians or in degrees, where Pi"),
             P(u" radians = 180 degrees. The function is plotted as y = a.Sec(b.x + c), where Sec(b.x + c) = 1/Cos(b.x +"),
             B(u" c). The coefficient ", u"a ",
               u"sets the least distance of the curve from the X axis: for a = 1 the least value of y"),
             P(u" is \u00B11, and for a = 5 it is \u00B15; the curve never comes closer to the axis than that. The coefficient"),
             B(u" ", u"b ",
               u"sets the period, the angle after which the curve repeats itself: 360 degrees for b = 1 and 180"),
             P(u" degrees for b = 2. The coefficient c moves the curve along the X axis. When the Secant is chosen, the"),
             P(u" defaults are a = 5, b = 1 and c = 0, which give the function y = 5.Sec(x). Wherever the Cosine is zero,"),
             P(u" the Secant is infinite, and there the curve runs off the plot."),
             P(u"     The least value occurs where Sec(b.x + c) = \u00B11, which happens where b.x + c is 0 degrees plus"),
             P(u" any multiple of 180 degrees, the same places where the Cosine has its greatest value. Choosing the"),
             P(u" function from the menu sets the coefficients back to their defaults. Now change each of them in turn,"),
             P(u" by its scroll bar or by typing a new value, and see what it does to the curve."),
         }},
        {QStringLiteral("Cotangent"),
         {
             P(u"     As for the Sine, the independent variable x of the Cotangent is an angle in radians or degrees,"),
             P(u" where Pi radians = 180 degrees. The function is plotted as y = a.Cot(b.x + c). Note that, unlike Sine"),
             B(u" and Cosine, ", u"a ",
               u"does not set an amplitude here, because the Cotangent has no greatest value: it"),
             P(u" becomes infinite where b.x + c is 0 degrees plus any multiple of 180 degrees, and there the curve"),
             B(u" runs off the plot. Instead, ", u"a ",
               u"is the size of the value of y where b.x + c is 45 degrees plus any multiple"),
             B(u" of 90 degrees (y = a or -a there). The coefficient ", u"b ",
               u"sets the period, the angle after which the curve"),
             P(u" repeats itself: 180 degrees for b = 1 and 90 degrees for b = 2. The coefficient c moves the curve along"),
             P(u" the X axis. When the Cotangent is chosen, the defaults are a = 5, b = 1 and c = 0, which give the"),
             P(u" function y = 5.Cot(x). Its period is half that of the Sine."),
             P(u"     Choosing the function from the menu sets the coefficients back to their defaults. Now change each"),
             P(u" of them in turn, by its scroll bar or by typing a new value, and see what it does to the curve."),
         }},
        {QStringLiteral("Conic"),
         {
             P(u"     Conics, or conic sections, are the curves formed where a plane intersects a cone. Cutting the cone"),
             P(u" at different angles gives the four conics of this menu: the Circle, the Ellipse, the Parabola and the"),
             P(u" Hyperbola. A circle is really an ellipse with an eccentricity of zero, but it is so simple and so common"),
             P(u" that it has an equation of its own."),
             P(u"     Conics have many uses. An object that is launched and falls back to the ground, such as a baseball"),
             P(u" or an artillery shell, follows a parabola. Bodies that orbit the Earth, like the Moon and the satellites,"),
             P(u" follow ellipses. A body such as a comet that passes close to another body without being captured by it"),
             P(u" follows a hyperbola. Conics are also used wherever light or radio waves have to be brought together"),
             P(u" at one point: good lenses and mirrors have parabolic surfaces, and radio telescopes have parabolic"),
             P(u" antennae. Each of the four functions of this menu has a theory text of its own, which tells more"),
             P(u" about its curve."),
             P(u"     Conics, together with other simple geometric forms, are also the basis of 3-D graphics, the images"),
             P(u" that a computer builds up from simple shapes."),
         }},
        {QStringLiteral("Circle"),
         {
             P(u"     The equation of a circle is (x - x1)^2 + (y - y1)^2 = R^2, where (x1, y1) is its centre, R its radius"),
             P(u" and (x, y) any point on the circle. With the centre at the origin, x1 = 0 and y1 = 0, the equation"),
             P(u" becomes x^2 + y^2 = R^2, and dividing both sides by R^2 gives another way of writing the same"),
             P(u" circle, x^2/R^2 + y^2/R^2 = 1. Compare this with the equation of an ellipse with its centre at the origin,"),
             P(u" x^2/a^2 + y^2/b^2 = 1, where a is the radius along the X axis and b the radius along the Y axis. The"),
             P(u" two equations are the same when a = b = R, so a circle is an ellipse whose two radii are equal. The"),
             P(u" eccentricity e of an ellipse tells how far it is from being a circle, and it is related to the"),
             P(u" difference between a and b: the more a and b differ, the flatter the ellipse and the greater its"),
             P(u" eccentricity. A circle, where there is no difference at all, is an ellipse of eccentricity e = 0."),
             P(u"     A circle can also be described as a locus, the path of a point that moves by a rule: it is the locus"),
             P(u" of a point whose distance (the radius) from a fixed point (the centre) stays constant."),
             P(u"     The Globe example of the Examples menu makes a sphere by rotating a circle about the Y axis,"),
             P(u" and shows it on the flat screen."),
         }},
        {QStringLiteral("Ellipse"),
         {
             P(u"     The equation of an ellipse is (x - x1)\u00B2/a\u00B2 + (y - y1)\u00B2/b\u00B2 = 1, where (x1, y1) is its centre, a is its"),
             P(u" radius along the X axis and b is its radius along the Y axis. The larger of the two radii is half the"),
             P(u" length of the long axis of the ellipse, and the smaller is half the length of its short axis. With the"),
             P(u" centre at the origin, x1 = 0 and y1 = 0, and the equation becomes x\u00B2/a\u00B2 + y\u00B2/b\u00B2 = 1."),
             P(u"     As a locus, an ellipse is the path of a point for which the sum of its distances from two fixed"),
             P(u" points, called the foci, stays constant."),
             P(u"     Ellipses, together with the circle, sine and line functions, are used to draw the Globe example of"),
             P(u" the Examples menu."),
             P(u"     Stable orbits are elliptical: a communications satellite goes around the Earth on an ellipse, and all"),
             P(u" the planets go around the Sun on ellipses. No orbit is ever quite circular, although many come close."),
             P(u" The orbit of Pluto is so eccentric that for part of it Pluto is nearer to the Sun than Neptune is. The"),
             P(u" eccentricity e tells how flat an ellipse is: it is the distance of each focus from the centre divided"),
             P(u" by the larger radius, so it is 0 for a circle and grows towards 1 as the ellipse gets flatter. In terms"),
             P(u" of the radii, e = (a\u00B2 - b\u00B2)^.5/a for a > b, and e = (b\u00B2 - a\u00B2)^.5/b for b > a."),
             P(u"     The plot shows the two foci of the ellipse. Make a and b closer to each other and watch the foci"),
             P(u" move towards the centre: when a = b the ellipse is a circle, e = 0, and the two foci merge into the"),
             P(u" centre. Then make a and b differ again and watch them move apart."),
         }},
        {QStringLiteral("Parabola"),
         {
             P(u"     The parabola y = a.x^2 + b.x + c is the graph of the quadratic function, a polynomial of the second"),
             P(u" order: x appears in it to the power 2 and to no higher power. The same curve can be plotted with the"),
             P(u" Polynomial function of the Function menu by setting a3 = 0 and a4 = 0, which leaves the equation"),
             P(u" y = a0 + a1.x + a2.x^2. This is the same parabola, only with other names for the coefficients and with"),
             P(u" the terms in the opposite order: a2 takes the place of a, a1 that of b, and a0 that of c."),
             P(u"     When a is positive the parabola opens upwards, and when a is negative it opens downwards; the"),
             P(u" larger the size of a, the narrower the curve. Try it with the scroll bar of a."),
             P(u"     As a locus, a parabola is the path of a point that is always equally distant from a fixed point,"),
             P(u" called the focus, and from a fixed line, called the directrix."),
             P(u"     Parabolas are important in optics, in radio antennas and in ballistics, the study of launched objects."),
             P(u" The mirrors and lenses of optical instruments, the Hubble Telescope among them, are curved so that"),
             P(u" they bring the light that falls on them to a single point, the focus, and a parabolic surface does exactly"),
             P(u" this. In the same way, a radio antenna with a parabolic dish gathers the waves that arrive from a"),
             P(u" distant source to one point, where they are stronger and therefore easier to detect. A mirror reflects"),
             P(u" the light, while a lens refracts it, bending it as it passes through the glass, but both bring it to a"),
             P(u" focus. The Parabolic Mirror example of the Examples menu shows how the position of the focus"),
             P(u" depends on the curvature of the mirror: the more sharply the mirror is curved, the nearer to it the"),
             P(u" focus lies, and the flatter the mirror, the farther away its focus."),
             P(u"     The plot of the Parabola shows its focus, which always lies inside the curve, and its directrix."),
             P(u"     The parabola is also a strong shape: an arch in the form of a parabola carries loads well, which is"),
             P(u" why parabolic arches are used to bear the weight of bridges and buildings. Look out for them the next"),
             P(u" time you cross a bridge."),
         }},
        {QStringLiteral("Hyperbola"),
         {
             P(u"     The equation of the hyperbola, x^2/a^2 - y^2/b^2 = 1, differs from that of the ellipse,"),
             P(u" x^2/a^2 + y^2/b^2 = 1, only in the sign between its two terms: there is a minus sign in place of a plus"),
             P(u" sign. Yet the plots of the two look quite unalike. The ellipse is a closed curve around its centre,"),
             P(u" while the hyperbola has two separate branches that open away from each other and never close. Plot"),
             P(u" one after the other with the same a and b to compare them."),
             P(u"     As a locus, a hyperbola is the path of a point for which the difference of its distances from two"),
             P(u" fixed points, called the foci, stays constant."),
             P(u"     The ellipse and the hyperbola both have two foci. The hyperbola also has two asymptotes: straight"),
             P(u" lines that the curve approaches more and more closely as x and y grow larger, without ever reaching"),
             P(u" them. One may say that the curve and its asymptotes meet at infinity."),
             P(u"     The hyperbola appears in the paths of bodies in space. When a body passes close to another body,"),
             P(u" one of three things can happen: it can be captured by the other's gravity into an elliptical orbit around"),
             P(u" it, it can collide with it, or it can be deflected and travel on without being captured. In the last"),
             P(u" case its path is a hyperbola, with the other body at one of the foci. The Orbits example of the"),
             P(u" Examples menu shows both kinds of path: an elliptical orbit, and the hyperbolic path of a body that is"),
             P(u" not captured."),
         }},
        {QStringLiteral("Line"),
         {
             P(u"     Straight lines reduce to the first-order polynomial y = a0 + a1.x, in which x appears only"),
             P(u" to the power 1. A line can also be written in other forms, the Point Slope, the Slope Y-Intercept and"),
             P(u" the Two Point forms of this menu, and each of them suits a different kind of information at hand, such"),
             P(u" as a point and a slope, or two points. Equations of this kind are called linear, since they describe"),
             P(u" straight lines. A power of x above 1, such as x^2, bends the line into a curve (see Polynomial)."),
         }},
        {QStringLiteral("LinePS"),
         {
             P(u"     The Point Slope form of a line is y - y1 = m(x - x1), or y = y1 + m(x - x1), where (x1, y1) is a point"),
             P(u" of the line and m is its slope, the change in y for each step of one unit in x. Varying m turns the line"),
             P(u" about the point (x1, y1), which stays where it is. Setting m = 0 gives y = y1, a line parallel to the x"),
             P(u" axis at the distance y1 from it. A line parallel to the y axis, on the other hand, cannot be written in"),
             P(u" this form at all, because its slope m would be infinite. Try it: fix the point with x1 and y1, then"),
             P(u" move the scroll bar of m and watch the line turn."),
         }},
        {QStringLiteral("LineSYI"),
         {
             P(u"     Of all the forms of a line, the Slope Y-Intercept form is the closest to the general form of a line,"),
             P(u" the first-order polynomial y = a0 + a1.x. It is written y = m.x + b, where m is the slope and b is the"),
             P(u" y-intercept: the line crosses the y axis at the point (0, b). Compared with the general form, m takes the"),
             P(u" place of a1 and b the place of a0. This form follows from the Point Slope form, y - y1 = m(x - x1), for"),
             P(u" the point (x1, y1) = (0, b): then y - b = m(x - 0), that is y = m.x + b. In the same way there is also a"),
             P(u" Slope X-Intercept form, y = m(x + a), for a line that crosses the x axis at the point (-a, 0). Setting"),
             P(u" m = 0 gives y = b, a line parallel to the x axis that crosses the y axis at b. As in the Point Slope"),
             P(u" form, a line parallel to the y axis cannot be written in this way, since its slope would be"),
             P(u" infinite."),
         }},
        {QStringLiteral("LineTP"),
         {
             P(u"     The Two Point form of a line, y - y1 = (x - x1)(y2 - y1)/(x2 - x1), gives the line through the two"),
             P(u" points (x1, y1) and (x2, y2); the fraction (y2 - y1)/(x2 - x1) is its slope. It covers lines parallel to"),
             P(u" the X axis, for which y1 = y2, and, rearranged as x - x1 = (x2 - x1)(y - y1)/(y2 - y1), also lines"),
             P(u" parallel to the Y axis: when x1 = x2 this gives x - x1 = 0, that is x = x1, a line at the distance x1"),
             P(u" from the Y axis."),
         }},
        {QStringLiteral("LineSegment"),
         {
             P(u"     A line segment is the part of a line between two of its points. Its equation is that of the Two Point"),
             P(u" form, y - y1 = (x - x1)(y2 - y1)/(x2 - x1), but it is drawn only between (x1, y1) and (x2, y2)."),
         }},
        {QStringLiteral("Polynomial"),
         {
             P(u"     A polynomial is a sum of powers of x, each with its own coefficient. Its general form is written as"),
             P(u" y = a0 + a1.x^1 + a2.x^2 + a3.x^3 + a4.x^4 and so on, with as many terms as are needed. The sign '^'"),
             P(u" means 'to the power of', so that for example x^2 = x\u00B2, which is x times x. There is one coefficient for"),
             P(u" each power of x: a0 belongs to the power 0, since x^0 = 1, and a1 belongs to the power 1, since"),
             P(u" x^1 = x. Lines and parabolas are polynomials, of the first and the second order, and many other"),
             P(u" equations can be approximated by a polynomial with enough terms. The polynomial of this program"),
             P(u" has five terms, from a0 up to a4.x^4. Setting some of the coefficients to zero gives a great many"),
             P(u" different shapes: try it with the scroll bars."),
         }},
        {QStringLiteral("Exponential"), expLog},
        {QStringLiteral("Logarithmic"), expLog},
        {QStringLiteral("OwnFunction"),
         {
             P(u"     Own Function plots the function typed after y = in the Form row; Enter or Replot draws it. Type x,"),
             P(u" numbers such as 2.5 or 1e-3, pi and e, and the parameters a, b, c, d and k, each of which gets a"),
             P(u" coefficient slot with its scroll bar. The operators are + - * / and ^ (to the power of; 2^3^2 is 2^9,"),
             P(u" and -x^2 is -(x^2)), with brackets as needed. The functions are sin cos tan csc sec cot, asin acos atan,"),
             P(u" sinh cosh tanh, exp, ln, log (base 10), sqrt, abs, floor, ceil and sign. A product may be written"),
             P(u" without its sign where a reader sees one: 2x, 3 sin x, a x^2, (x + 1)(x - 1) and 2 pi x all multiply."),
             P(u" Three examples to type: a sin(b x) + c, x^2 sin x, and a/(x - b) + c. With Degrees on, x and the angles"),
             P(u" are in degrees, one grid division being 20 degrees; off, they are in units and radians. A mistake is"),
             P(u" named under the box."),
         }},
        {QStringLiteral("LinA"),
         {
             P(u"     This picture of lines converging on one point can also be made with the Point Slope form of a line:"),
             P(u" set x1 = 0 and y1 = 0, switch Clear Before Plot off and Plot On Change on, and then vary m with its"),
             P(u" scroll bar, so that each new line is drawn over the ones before. The Slope Y-Intercept form with b = 0"),
             P(u" gives the same picture."),
         }},
        {QStringLiteral("Hyperbola1"),
         {
             P(u"     This family of hyperbolae is drawn with the coefficient a held fixed while b is varied from curve to"),
             P(u" curve. The asymptotes and the foci of the hyperbolae are not drawn."),
         }},
        {QStringLiteral("Sine1"),
         {
             P(u"     This example shows how a 3-D image is made for computer-aided design or for animation. The"),
             P(u" horizontal lines of the side view of the cylinder lie at the sine of the angle of the radiating lines of"),
             P(u" the end view, so that each of them is level with the end of one of those lines. The picture is made of"),
             P(u" lines, circles and a sinusoidal function."),
         }},
        {QStringLiteral("Globe"),
         {
             P(u"     The globe is a 3-D image made of ellipses and lines. Its outline is an ellipse of zero eccentricity, a"),
             P(u" circle; the widths of the ellipses inside it vary sinusoidally, and horizontal lines complete the globe."),
             P(u" Move the scroll bar of a to change the size of the globe."),
         }},
        {QStringLiteral("Mirror"),
         {
             P(u"     A parabolic mirror brings the light rays that fall on it parallel to its axis to one point, the focus."),
             P(u" Changing a changes the focal length f = 1/(4.a): the larger a is, the shorter the focal length."),
         }},
        {QStringLiteral("Combo1"),
         {
             P(u"     This picture combines the Converging Lines and the Globe examples to show how more complex"),
             P(u" 3-D images are made by putting simple ones together."),
         }},
        {QStringLiteral("Orbits"), orbits},
        {QStringLiteral("Orbits1"), orbits},
        {QStringLiteral("Theory"),
         {
             P(u"     The theory of each function appears in this box at the bottom of the window when the function is"),
             P(u" plotted. After reading a help subject, choose the function from the menu again to bring its theory back;"),
             P(u" if the help text stays, move the scroll bar of this box."),
         }},
        {QStringLiteral("SetCoeff"),
         {
             P(u"     The coefficients of a function are changed with the scroll bars at the upper right of the window, one"),
             P(u" scroll bar for each coefficient. A coefficient can also be changed by erasing the value in its box and"),
             P(u" typing a new one. In this way you can set values that the scroll bars cannot reach, such as very large"),
             P(u" numbers or numbers with more decimal places."),
         }},
        {QStringLiteral("ClrBefPlot"),
         {
             P(u"     When the Clear Before Plot light is lit, the plot area is cleared before a new function is plotted;"),
             P(u" when it is not lit, the new function is drawn over the old one, so that several curves can be compared."),
             P(u" Click the light or its text to switch it on or off."),
         }},
        {QStringLiteral("PlotOnChg"),
         {
             P(u"     When the Plot On Change light is lit, the function is plotted again each time a scroll bar changes, so"),
             P(u" that the curve follows the coefficients as you move them. When the light is not lit, the Replot button"),
             P(u" must be clicked after the changes to see the new curve, and the old curve stays on show until then."),
             P(u" Click the light or its text to switch it on or off."),
         }},
        {QStringLiteral("Replot"),
         {
             P(u"     Click the Replot text after changing the coefficients to plot the function again with the new values."),
             P(u""),
         }},
        {QStringLiteral("EqnFormRes"),
         {
             P(u"     The strip below the plot area shows two equations: the general form of the selected function's"),
             P(u" equation, written with its coefficient letters, and the resulting equation, in which the letters are"),
             P(u" replaced by the values of the coefficients set with the scroll bars."),
         }},
    };
}
// clang-format on

} // namespace

// Gives read access to the one shared set of texts, in the order the builder lists them. The set
// is created inside the function rather than as a global, so a caller that runs during static
// initialisation in another source file still finds it complete, whatever order the files are
// initialised in. Callers should keep the reference and not a copy: the elements of a copied
// vector lie at other addresses, so comparing their addresses with a pointer from FindText would
// never match, even for the same key. The reference holds until static objects are destroyed at
// program exit.
const std::vector<Text>& AllTexts()
{
    // A local static is initialised the first time control reaches it, and later calls skip the
    // builder. The language also makes this safe for threads: if two arrive together, one builds
    // and the other waits for it to finish. Should the builder throw, for instance when memory
    // runs out, the variable counts as not initialised and the next call tries again. The const is
    // part of the design: appending to a vector can reallocate it and move its elements, which
    // would leave the addresses held by the key index pointing at freed memory.
    static const std::vector<Text> texts = BuildTexts();
    // This has to go out by reference. If the function returned the vector by value, the loop that
    // fills the key index would run over a temporary copy; the copy would be destroyed when the
    // loop ends, and each pointer just stored would dangle although the code still compiled.
    return texts;
}

// Finds the text for a topic key, or gives null when there is none; PrintTheoryText relies on that
// null to leave before it clears the box. Keys are compared exactly, case included: "Sine" is
// found, "sine" is not. The pointer is borrowed from the stored set, so it must not be deleted,
// and it may be kept until program exit. The same key gives the same address on each call, which
// makes pointers usable to tell whether the topic has changed. Orbits and Orbits1 give different
// addresses, however, although their lines are equal.
const Text* FindText(const QString& key)
{
    // Built once over the stored texts, whose addresses never change.
    static const QHash<QString, const Text*> byKey = [] {
        // The index is filled through a local variable because the static it ends up in is const
        // and can't be added to later. The loop variable below has to be a reference: with a plain
        // copy, &text would be the address of that copy, which is gone after each pass, instead of
        // the address of the stored element. Inserting a key that is already present replaces its
        // value, so of two entries with the same key the later one would win and the earlier one
        // would be reachable only through AllTexts.
        QHash<QString, const Text*> index;
        for (const Text& text : AllTexts())
            index.insert(text.key, &text);
        // Handing the hash over to the static does not disturb its values, since they point at
        // elements of the vector and not into the hash. The loop has called AllTexts by now, so
        // the vector's construction finishes before that of the index. Local statics are destroyed
        // in the reverse order, which means the index goes first at exit and never outlives the
        // texts it points to. Filling the index from a separately built set would lose this
        // guarantee.
        return index;
    }();
    // value() only reads: a missing key gives the nullptr passed here and adds no entry, so the
    // index stays as it was built and simultaneous lookups don't alter it. As an example, "Line"
    // returns the address of a text with five lines, and PrintTheoryText then sets the scroll
    // bar's maximum to 5; "line" returns null, and both the box and the scroll bar keep their
    // state. A caller has to test the result before using it, because an unknown key is not
    // reported in any other way.
    return byKey.value(key, nullptr);
}

} // namespace theory
