// GLSL sources of the renderer's programs (OpenGL 3.3 core). Internal.
#pragma once

namespace hh::glsl {

// ---- scene surfaces ---------------------------------------------------------------------
// One vertex stream per mesh plus one instance stream (three rows of the
// world matrix and a colour). Variants by #define: VERTEX_LIT (the scenery
// shader lights per vertex), UNLIT, CUTOUT, FLAT (outline masks), and
// DIR_COUNT: the view's first DIR_COUNT lights are directional and, on
// per-pixel lit surfaces, are lit per vertex. On a flat face a directional
// light's diffuse part is the same at every point, so that is exact there and
// spares every pixel a light; only its faint highlight is spread over the
// face. (Two-sided materials light them per pixel, as their back faces flip
// the normal.)
inline const char* kSurfaceVS = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 iRow0;
layout(location = 4) in vec4 iRow1;
layout(location = 5) in vec4 iRow2;
layout(location = 6) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec4 uUVST;
uniform vec4 uColor;
#ifdef VERTEX_LIT
uniform vec3 uEmission;
#endif
out vec3 vWorld;
#ifdef FLAT_NORMALS
flat out vec3 vNormal;  // every corner of a face has the face's normal
#else
out vec3 vNormal;
#endif
out vec2 vUV;
flat out vec4 vColor;  // the material's colour times the instance's: nothing to interpolate
#if defined(VERTEX_LIT) || DIR_COUNT > 0
out vec3 vLight;
#endif
#if (defined(VERTEX_LIT) || DIR_COUNT > 0) && defined(SHADOWS)
out vec3 vShadowLit;  // the shadowing light's part, for the pixel's shadow test
#endif
invariant gl_Position;
LIGHTING_CODE
void main() {
    mat4 model = transpose(mat4(iRow0, iRow1, iRow2, vec4(0.0, 0.0, 0.0, 1.0)));
    vec4 w = model * vec4(aPos, 1.0);
    vWorld = w.xyz;
    mat3 m3 = mat3(model);
    // For translate-rotate-scale matrices this is the inverse transpose.
    vec3 s2 = vec3(dot(m3[0], m3[0]), dot(m3[1], m3[1]), dot(m3[2], m3[2]));
    vNormal = normalize(m3 * (aNormal / max(s2, vec3(1e-8))));
    vUV = aUV * uUVST.xy + uUVST.zw;
    vColor = uColor * iColor;
#if defined(VERTEX_LIT) || DIR_COUNT > 0
    vec3 shadowLit;
#if defined(VERTEX_LIT)
    // The surface's colour is the same over the whole draw, so it is taken into
    // the light here, at the corners, and so is an untextured surface's glow:
    // the pixels between interpolate the very same products, and a pixel then
    // reads next to nothing (each value a pixel reads costs the software
    // rasterizer dearly).
    vec3 tint = vColor.rgb;
    vLight = (uAmbient + lightSum(vWorld, vNormal, vec3(0.0), false, 0, LIGHT_COUNT, shadowLit)) * tint;
    shadowLit *= tint;
#ifndef TEXTURED
    vLight += uEmission;
#endif
#else
    vLight = lightSum(vWorld, vNormal, normalize(uCamPos - vWorld), true, 0, DIR_COUNT, shadowLit);
#endif
#ifdef SHADOWS
    vShadowLit = shadowLit;
#endif
#endif
    gl_Position = uViewProj * w;
}
)";

// Shared lighting: lights `first` to `last` - 1 of LIGHT_COUNT (0 to 8;
// the bounds are compile-time constants: the rasterizer runs a loop of known
// length far faster). Every kind has one branch-free form, because a software
// rasterizer runs both sides of a branch for every pixel:
//   uLightPos   xyz: position, w 1; or, for a directional light, the way
//               towards it, w 0 (so xyz - p * w points at the light)
//   uLightColor rgb: colour times intensity; w: 1 / range^2 (0: no falloff)
//   uLightSpot  xyz: spot axis (0 for other lights); w: cosine of the cone's edge
//   uLightCone  1 / (cosine where the cone is full - that edge)
// SHADOWS keeps the shadow-casting light's part apart in `shadowed`, for the
// caller to scale by its shadow test.
inline const char* kLighting = R"(
#ifndef LIGHT_COUNT
#define LIGHT_COUNT 0
#endif
#ifndef DIR_COUNT
#define DIR_COUNT 0
#endif
uniform vec4 uLightPos[8];
uniform vec4 uLightColor[8];
uniform vec4 uLightSpot[8];
uniform float uLightCone[8];
uniform vec3 uAmbient;
uniform vec3 uCamPos;
uniform float uGloss;
uniform float uSpecPower;  // the highlight's exponent times log2(e)
uniform int uShadowIndex;  // the light whose part `shadowed` returns apart, or -1
// Light reaching a surface at p with normal n, seen along v (towards the eye;
// only read with `specular`).
vec3 lightSum(vec3 p, vec3 n, vec3 v, bool specular, int first, int last, out vec3 shadowed) {
    vec3 sum = vec3(0.0);
    shadowed = vec3(0.0);
    for (int i = first; i < last; ++i) {
        vec3 d = uLightPos[i].xyz - p * uLightPos[i].w;
        float dist2 = dot(d, d);
        vec3 l = d * inversesqrt(max(dist2, 1e-8));
        float k = dist2 * uLightColor[i].w;
        float q = clamp(1.0 - k, 0.0, 1.0);
        float att = q * q / (1.0 + 4.0 * k);
        float t = clamp((dot(-l, uLightSpot[i].xyz) - uLightSpot[i].w) * uLightCone[i], 0.0, 1.0);
        att *= t * t * (3.0 - 2.0 * t);
        float ndl = dot(n, l);
        vec3 lit = uLightColor[i].rgb * (max(ndl, 0.0) * att);
        if (specular) {
            vec3 h = l + v;
            float nh = max(dot(n, h), 0.0) * inversesqrt(max(dot(h, h), 1e-8));
            // Blinn-Phong's x^e as e^(e (x - 1)): the same highlight where it shows
            // (x near 1), one exponential instead of a power.
            float s = exp2(uSpecPower * (nh - 1.0));
            lit += uLightColor[i].rgb * (s * uGloss * att * float(ndl > 0.0));
        }
#ifdef SHADOWS
        if (i == uShadowIndex) shadowed = lit;
        else sum += lit;
#else
        sum += lit;
#endif
    }
    return sum;
}
vec3 lightAt(vec3 p, vec3 n, vec3 v, bool specular, out vec3 shadowed) {
    return uAmbient + lightSum(p, n, v, specular, 0, LIGHT_COUNT, shadowed);
}
)";

// FOG_MODE (0 none, 1 linear, 2 exp, 3 exp2) is compiled in: a uniform
// switch would have every pixel work out all three.
inline const char* kFog = R"(
#ifndef FOG_MODE
#define FOG_MODE 0
#endif
uniform vec3 uFogParams; // density, start, end
uniform vec3 uFogColor;
vec3 applyFog(vec3 c, float dist) {
#if FOG_MODE == 0
    return c;
#else
#if FOG_MODE == 1
    float f = (uFogParams.z - dist) / max(uFogParams.z - uFogParams.y, 1e-4);
#elif FOG_MODE == 2
    float f = exp(-uFogParams.x * dist);
#else
    float e = uFogParams.x * dist;
    float f = exp(-e * e);
#endif
    return mix(uFogColor, c, clamp(f, 0.0, 1.0));
#endif
}
)";

// The stylizer's palette: the picture's colour kept to 8 bits (as it is read
// from an 8-bit buffer), pushed by an ordered dither threshold, then the
// nearest palette colour looked up in a 64-step colour cube made from the
// palette (a fetch instead of a search through every colour for every pixel).
// The threshold is worked out from the pixel's position for the pattern
// compiled in (DITHER_PATTERN, as DitherPattern numbers it): Bayer's 2x2 step
// (0, 1/2, 3/4, 1/4 over the cell), nested at half and quarter scale, each a
// quarter as strong, for the 4x4 and 8x8 patterns; rows alternating at 1/4 and
// 3/4 for lines. A table read by position would cost a fetch per pixel.
inline const char* kPaletteMap = R"(
#ifndef DITHER_PATTERN
#define DITHER_PATTERN 1
#endif
uniform sampler3D uLut;
uniform float uStrength;
float bayer2(ivec2 p) { return float(((p.x ^ p.y) & 1) * 2 + (p.y & 1)) * 0.25; }
float ditherThreshold(ivec2 px) {
#if DITHER_PATTERN == 0
    return bayer2(px);
#elif DITHER_PATTERN == 1
    return bayer2(px) + 0.25 * bayer2(px >> 1);
#elif DITHER_PATTERN == 2
    return bayer2(px) + 0.25 * bayer2(px >> 1) + 0.0625 * bayer2(px >> 2);
#else
    return float(px.y & 1) * 0.5 + 0.25;
#endif
}
vec3 toPalette(vec3 c) {
#ifdef PALETTE_FROM_8_BITS
    vec3 q = c;  // read from the 8-bit picture itself: kept to 8 bits already
#else
    vec3 q = floor(clamp(c, 0.0, 1.0) * 255.0 + 0.5) / 255.0;
#endif
    q = clamp(q + (ditherThreshold(ivec2(gl_FragCoord.xy)) - 0.5) * uStrength, 0.0, 1.0);
    return texelFetch(uLut, ivec3(q * 63.0 + 0.5), 0).rgb;
}
)";

inline const char* kSurfaceFS = R"(
in vec3 vWorld;
#ifdef FLAT_NORMALS
flat in vec3 vNormal;
#else
in vec3 vNormal;
#endif
in vec2 vUV;
flat in vec4 vColor;
#if defined(VERTEX_LIT) || DIR_COUNT > 0
in vec3 vLight;
#endif
#if (defined(VERTEX_LIT) || DIR_COUNT > 0) && defined(SHADOWS)
in vec3 vShadowLit;
#else
const vec3 vShadowLit = vec3(0.0);
#endif
uniform sampler2D uMainTex;
#ifdef SHADOWS
uniform sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;
uniform float uReceive;
float shadowFactor(vec3 p) {
    if (uReceive < 0.5) return 1.0;
    vec4 s = uShadowMatrix * vec4(p, 1.0);
    vec3 c = s.xyz / s.w;
    if (s.w <= 0.0 || c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
    return texture(uShadowMap, vec3(c.xy, c.z - 0.0015));
}
#else
float shadowFactor(vec3 p) { return 1.0; }
#endif
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uCutoff;
out vec4 oColor;
LIGHTING_CODE
FOG_CODE
void main() {
#ifdef FLAT
    oColor = uColor;
#else
#ifdef TEXTURED
    vec4 texel = texture(uMainTex, vUV);
    vec4 base = texel * vColor;
#else
    vec4 base = vColor;
#endif
#ifdef CUTOUT
    if (base.a < uCutoff) discard;
#endif
#if defined(UNLIT)
    vec3 c = base.rgb;
#elif defined(VERTEX_LIT)
    // The colour (and, untextured, the glow) came with the light from the corners.
#ifdef TEXTURED
    vec3 c = texel.rgb * (vLight + vShadowLit * shadowFactor(vWorld)) + uEmission;
#else
    vec3 c = vLight + vShadowLit * shadowFactor(vWorld);
#endif
#else
#ifdef FLAT_NORMALS
    vec3 n = vNormal;  // unit length already
#else
    vec3 n = normalize(vNormal);
#endif
    if (!gl_FrontFacing) n = -n;
    vec3 toEye = uCamPos - vWorld;
    float eye2 = dot(toEye, toEye);
    float invEye = inversesqrt(max(eye2, 1e-8));
    vec3 shadowed;
    vec3 light = uAmbient + lightSum(vWorld, n, toEye * invEye, true, DIR_COUNT, LIGHT_COUNT, shadowed);
#if DIR_COUNT > 0
    light += vLight;
    shadowed += vShadowLit;
#endif
    vec3 c = base.rgb * (light + shadowed * shadowFactor(vWorld));
#endif
#ifndef VERTEX_LIT
    c += uEmission;
#endif
#if FOG_MODE != 0
#if !defined(UNLIT) && !defined(VERTEX_LIT)
    float eyeDist = eye2 * invEye;
#else
    float eyeDist = distance(vWorld, uCamPos);
#endif
    c = applyFog(c, eyeDist);
#endif
    oColor = vec4(c, base.a);
#endif
}
)";

// Depth only, for the depth pass: the same position maths as kSurfaceVS, so
// both give the very same depth (invariant).
inline const char* kDepthVS = R"(
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 iRow0;
layout(location = 4) in vec4 iRow1;
layout(location = 5) in vec4 iRow2;
uniform mat4 uViewProj;
invariant gl_Position;
void main() {
    mat4 model = transpose(mat4(iRow0, iRow1, iRow2, vec4(0.0, 0.0, 0.0, 1.0)));
    vec4 w = model * vec4(aPos, 1.0);
    gl_Position = uViewProj * w;
}
)";
inline const char* kDepthFS = R"(
out vec4 oColor;
void main() { oColor = vec4(0.0); }
)";

// ---- sky: a full-screen triangle at the far plane ---------------------------------------
inline const char* kFullscreenVS = R"(
out vec2 vUV;
void main() {
    // One triangle twice the view's size, its right angle at the view's lower
    // left corner: it covers the view exactly once, where two triangles would
    // both shade the blocks along their shared diagonal.
    vec2 p = vec2(float((gl_VertexID & 1) * 2), float((gl_VertexID >> 1) * 2));
    vUV = p;
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

inline const char* kSkyFS = R"(
in vec2 vUV;
uniform mat4 uInvViewProj;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uCamPos;
out vec4 oColor;
FOG_CODE
void main() {
    vec4 far = uInvViewProj * vec4(vUV * 2.0 - 1.0, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCamPos);
    float y = dir.y;
    vec3 c = y > 0.0 ? mix(uHorizon, uTop, pow(y, 0.6)) : mix(uHorizon, uBottom, pow(-y, 0.4));
    c = applyFog(c, 1e4);
    oColor = vec4(c, 1.0);
}
)";

// ---- water ------------------------------------------------------------------------------
inline const char* kWaterFS = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
flat in vec4 vColor;
uniform vec4 uColor;
uniform float uTime;
uniform vec2 uWave; // scale, speed
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
out vec4 oColor;
LIGHTING_CODE
FOG_CODE
vec2 slope(vec2 p, float t) {
    vec2 s = vec2(0.0);
    s += cos(dot(p, vec2(0.8, 0.6)) * 1.0 + t * 1.1) * vec2(0.8, 0.6);
    s += cos(dot(p, vec2(-0.5, 0.9)) * 1.7 + t * 1.7) * vec2(-0.5, 0.9) * 0.6;
    s += cos(dot(p, vec2(0.2, -1.0)) * 3.1 + t * 2.3) * vec2(0.2, -1.0) * 0.3;
    return s;
}
void main() {
    vec2 p = vWorld.xz / max(uWave.x, 0.01);
    float t = uTime * uWave.y * 4.0;
    vec2 s = slope(p, t);
#ifdef REFLECTIVE
    vec3 n = normalize(vec3(-s.x * 0.25, 1.0, -s.y * 0.25));
    vec3 v = normalize(uCamPos - vWorld);
    float fres = 0.15 + 0.85 * pow(1.0 - max(dot(n, v), 0.0), 4.0);
    vec3 r = reflect(-v, n);
    vec3 sky = mix(uSkyHorizon, uSkyTop, clamp(r.y, 0.0, 1.0));
    vec3 shadowed;
    vec3 lit = lightAt(vWorld, n, v, false, shadowed) + shadowed;
    vec3 c = mix(uColor.rgb * lit, sky, fres);
    // sharp glints from each light
    for (int i = 0; i < LIGHT_COUNT; ++i) {
        vec3 l = normalize(uLightPos[i].xyz - vWorld * uLightPos[i].w);
        float g = pow(max(dot(reflect(-l, n), v), 0.0), 120.0);
        c += uLightColor[i].rgb * g * 2.0;
    }
    oColor = vec4(applyFog(c, distance(vWorld, uCamPos)), max(uColor.a, fres));
#else
    float ripple = 0.5 + 0.5 * sin(s.x * 2.0 + s.y * 1.5);
    vec3 shadowed;
    vec3 lit = lightAt(vWorld, vec3(0.0, 1.0, 0.0), vec3(0.0), false, shadowed) + shadowed;
    vec3 c = uColor.rgb * lit * (0.85 + 0.3 * ripple);
    oColor = vec4(applyFog(c, distance(vWorld, uCamPos)), uColor.a);
#endif
}
)";

// ---- full-screen passes -----------------------------------------------------------------
inline const char* kCopyFS = R"(
in vec2 vUV;
uniform sampler2D uSrc;
out vec4 oColor;
void main() { oColor = texelFetch(uSrc, ivec2(gl_FragCoord.xy), 0); }
)";

// The stylizer's palette pass, drawn at the source's own (low) resolution so
// each chunky pixel is one fragment.
inline const char* kStylizerFS = R"(
uniform sampler2D uSrc;
out vec4 oColor;
PALETTE_CODE
void main() {
    oColor = vec4(toPalette(texelFetch(uSrc, ivec2(gl_FragCoord.xy), 0).rgb), 1.0);
}
)";

// The same palette pass over the picture where it stands: each pixel read back
// as it is written (framebuffer fetch), with no copy of the picture to read.
inline const char* kStylizerInPlaceFS = R"(
#extension GL_EXT_shader_framebuffer_fetch : require
#define PALETTE_FROM_8_BITS
layout(location = 0) inout vec4 oColor;
PALETTE_CODE
void main() { oColor = vec4(toPalette(oColor.rgb), 1.0); }
)";

// The outline band: pixels outside a mask that have a masked neighbour within the width.
inline const char* kOutlineFS = R"(
in vec2 vUV;
uniform sampler2D uSrc;
uniform sampler2D uMask;
uniform vec2 uTexel;
uniform float uWidth;
out vec4 oColor;
void main() {
    vec4 own = texture(uMask, vUV);
    vec4 c = texture(uSrc, vUV);
    if (own.a > 0.0) { oColor = c; return; }
    vec4 found = vec4(0.0);
    for (int ring = 1; ring <= 2; ++ring) {
        float r = uWidth * float(ring) * 0.5;
        for (int k = 0; k < 8; ++k) {
            float a = float(k) * 0.785398;
            vec4 m = texture(uMask, vUV + vec2(cos(a), sin(a)) * r * uTexel);
            if (m.a > found.a) found = m;
        }
    }
    oColor = found.a > 0.0 ? vec4(found.rgb, 1.0) : c;
}
)";

inline const char* kBloomPrefilterFS = R"(
in vec2 vUV;
uniform sampler2D uSrc;
uniform vec2 uTexel;
out vec4 oColor;
void main() {
    vec3 c = texture(uSrc, vUV + uTexel * vec2(-1.0, -1.0)).rgb + texture(uSrc, vUV + uTexel * vec2(1.0, -1.0)).rgb +
             texture(uSrc, vUV + uTexel * vec2(-1.0, 1.0)).rgb + texture(uSrc, vUV + uTexel * vec2(1.0, 1.0)).rgb;
    c *= 0.25;
    float b = max(c.r, max(c.g, c.b));
    oColor = vec4(c * smoothstep(0.55, 0.9, b), 1.0);
}
)";

inline const char* kBlurFS = R"(
in vec2 vUV;
uniform sampler2D uSrc;
uniform vec2 uStep;
out vec4 oColor;
void main() {
    vec3 c = texture(uSrc, vUV).rgb * 0.227;
    c += (texture(uSrc, vUV + uStep * 1.38).rgb + texture(uSrc, vUV - uStep * 1.38).rgb) * 0.316;
    c += (texture(uSrc, vUV + uStep * 3.23).rgb + texture(uSrc, vUV - uStep * 3.23).rgb) * 0.07;
    oColor = vec4(c, 1.0);
}
)";

// Every effect of the profile in one pass; uniforms say which are on.
inline const char* kPostFS = R"(
in vec2 vUV;
uniform sampler2D uSrc;
uniform sampler2D uDepth;
uniform sampler2D uBloom;
uniform sampler2D uHistory;
uniform vec2 uTexel;
uniform float uTime;
uniform vec2 uClip; // near, far
uniform float uGrain, uSharpen, uGrading, uAO, uBloomOn, uMotion, uPosterize, uEdges, uDouble, uSplit, uColorize, uRadial;
uniform float uLevels;
uniform vec3 uTint;
out vec4 oColor;
float depthAt(vec2 uv) {
    float z = texture(uDepth, uv).r * 2.0 - 1.0;
    return 2.0 * uClip.x * uClip.y / (uClip.y + uClip.x - z * (uClip.y - uClip.x));
}
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec3 fetch(vec2 uv) {
    if (uSplit > 0.0) {
        vec2 o = (uv - 0.5) * 0.012 * uSplit + vec2(0.004 * uSplit, 0.0);
        return vec3(texture(uSrc, uv + o).r, texture(uSrc, uv).g, texture(uSrc, uv - o).b);
    }
    return texture(uSrc, uv).rgb;
}
void main() {
    vec2 uv = vUV;
    vec3 c;
    if (uRadial > 0.0) {
        c = vec3(0.0);
        vec2 d = (uv - 0.5) * 0.04 * uRadial;
        for (int i = 0; i < 8; ++i) c += fetch(uv - d * float(i));
        c *= 0.125;
    } else {
        c = fetch(uv);
    }
    if (uDouble > 0.0) {
        vec2 o = vec2(sin(uTime * 1.3), cos(uTime * 0.9)) * 0.02 * uDouble;
        c = mix(c, fetch(uv + o), 0.5);
    }
    if (uSharpen > 0.0 || uEdges > 0.0) {
        vec3 l = texture(uSrc, uv - vec2(uTexel.x, 0.0)).rgb, r = texture(uSrc, uv + vec2(uTexel.x, 0.0)).rgb;
        vec3 u = texture(uSrc, uv + vec2(0.0, uTexel.y)).rgb, b = texture(uSrc, uv - vec2(0.0, uTexel.y)).rgb;
        if (uSharpen > 0.0) c += (c * 4.0 - l - r - u - b) * 0.6 * uSharpen;
        if (uEdges > 0.0) {
            // Colour, not just brightness: a red box on a grey wall of the same lightness still has an edge.
            vec3 gx = r - l, gy = u - b;
            float e = smoothstep(0.08, 0.3, sqrt(dot(gx, gx) + dot(gy, gy)));
            c = mix(c, vec3(0.0), e * uEdges);
        }
    }
    if (uAO > 0.0) {
        // A fold darkens where the centre sits behind the chord between two
        // opposite neighbours; on any flat surface 1/depth is linear across the
        // screen, so flat floors and walls stay untouched.
        float d0 = depthAt(uv);
        float id0 = 1.0 / d0;
        float occ = 0.0;
        float rad = 12.0 / max(d0, 0.5) + 2.0;
        for (int k = 0; k < 4; ++k) {
            float a = float(k) * 0.785398 + 0.2;
            vec2 o = vec2(cos(a), sin(a)) * uTexel * rad;
            float s1 = depthAt(clamp(uv + o, uTexel, 1.0 - uTexel));
            float s2 = depthAt(clamp(uv - o, uTexel, 1.0 - uTexel));
            float crease = (0.5 * (1.0 / s1 + 1.0 / s2) - id0) / id0;
            float sameSurface = 1.0 - smoothstep(0.3, 1.0, abs(s1 - s2) / d0);
            occ += smoothstep(0.005, 0.06, crease) * sameSurface;
        }
        c *= 1.0 - 0.75 * uAO * clamp(occ / 2.0, 0.0, 1.0);
    }
    if (uBloomOn > 0.0) c += texture(uBloom, uv).rgb * 1.4 * uBloomOn;
    if (uGrading > 0.0) {
        vec3 g = (c - 0.5) * 1.25 + 0.5;
        float y = luma(g);
        g = mix(vec3(y), g, 1.3);
        g *= mix(vec3(0.9, 0.95, 1.12), vec3(1.12, 1.0, 0.85), smoothstep(0.0, 0.6, y));
        c = mix(c, g, uGrading);
    }
    if (uColorize > 0.0) c = mix(c, uTint * (luma(c) * 1.6 + 0.1), 0.75 * uColorize);
    if (uPosterize > 0.0) c = mix(c, floor(c * uLevels + 0.5) / uLevels, uPosterize);
    if (uGrain > 0.0) {
        float n = fract(sin(dot(floor(uv / uTexel) + fract(uTime * 7.13) * 113.0, vec2(12.9898, 78.233))) * 43758.5453);
        c += (n - 0.5) * 0.22 * uGrain;
    }
    c = clamp(c, 0.0, 1.0);
    if (uMotion > 0.0) c = mix(c, texture(uHistory, uv).rgb, 0.75 * uMotion);
    oColor = vec4(c, 1.0);
}
)";

// ---- the 2D layer: pixels from the bottom-left corner -----------------------------------
inline const char* k2DVS = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline const char* k2DFS = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() { oColor = texture(uTex, vUV) * vColor; }
)";

}  // namespace hh::glsl
